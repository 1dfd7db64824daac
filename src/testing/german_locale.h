// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The C library switched to German number formats (decimal comma) for a
// test's scope, as a German desktop runs the program: Qt sets the C locale
// from the environment on Unix. A machine without the compiled locale gets
// one built with localedef into a temporary directory (LOCPATH).

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace orv::testing {

class GermanLocale {
 public:
  GermanLocale() {
    if (Switch()) return;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orv-locale-" + std::to_string(::getuid()));
    if (!std::filesystem::exists(dir / kName)) {
      std::filesystem::create_directories(dir);
      const std::string command =
          "localedef -i de_DE -f UTF-8 '" + (dir / kName).string() + "' >/dev/null 2>&1";
      if (std::system(command.c_str()) != 0) return;
    }
    ::setenv("LOCPATH", dir.c_str(), 1);
    Switch();
  }
  ~GermanLocale() { std::setlocale(LC_ALL, "C"); }
  GermanLocale(const GermanLocale&) = delete;
  GermanLocale& operator=(const GermanLocale&) = delete;

  // False when no German locale could be had; the test then says so.
  bool active() const { return active_; }

 private:
  static constexpr const char* kName = "de_DE.UTF-8";
  bool Switch() {
    active_ = std::setlocale(LC_ALL, kName) != nullptr;
    return active_;
  }
  bool active_ = false;
};

}  // namespace orv::testing
