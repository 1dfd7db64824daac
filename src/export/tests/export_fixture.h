// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the export tests share: a scratch directory, the program's template,
// and an independent reader (xlrd, run by /usr/bin/python3) that says what a
// written workbook holds.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "export/little_endian.h"

namespace orv::xls::testing {

inline Bytes ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The template the build places beside the executables (the tests run there).
inline Bytes ProgramTemplate() { return ReadBytes(std::filesystem::current_path() / "orv7300.xl"); }

// What xlrd reads from `path`; a failed read fails the test.
inline nlohmann::json ReadWithXlrd(const std::filesystem::path& path) {
  const std::string command =
      std::string("/usr/bin/python3 ") + ORV_XLRD_CHECK + " '" + path.string() + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  while (pipe != nullptr) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe);
    if (n == 0) break;
    output.append(buffer, n);
  }
  const int status = pipe != nullptr ? ::pclose(pipe) : -1;
  EXPECT_EQ(status, 0) << output;
  if (status != 0) return nlohmann::json::object();
  return nlohmann::json::parse(output);
}

// The cell at (row, col) as xlrd reports it; null when absent. Indexes the
// book's cells once.
inline nlohmann::json CellAt(nlohmann::json& book, int row, int col) {
  if (!book.contains("at")) {
    nlohmann::json at = nlohmann::json::object();
    for (const auto& cell : book["cells"]) {
      at[std::to_string(cell["row"].get<int>()) + "," + std::to_string(cell["col"].get<int>())] =
          cell;
    }
    book["at"] = std::move(at);
  }
  const std::string key = std::to_string(row) + "," + std::to_string(col);
  return book["at"].contains(key) ? book["at"][key] : nlohmann::json(nullptr);
}

class ScratchDir : public ::testing::Test {
 protected:
  ScratchDir() {
    dir = std::filesystem::temp_directory_path() /
          ("orv-export-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~ScratchDir() override {
    std::error_code ignored;
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(dir, ignored);
  }
  std::filesystem::path dir;
};

}  // namespace orv::xls::testing
