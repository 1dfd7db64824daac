#pragma once
// The desktop programs need a display; without one they say so in one line
// instead of letting the toolkit abort with its own message.

#include <cstdlib>
#include <iostream>

namespace orv {

inline bool DisplayAvailable() {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

inline int ReportNoDisplay(const char* program) {
  std::cerr << program
            << ": no display available (set DISPLAY, or start it under xvfb-run)\n";
  return 1;
}

}  // namespace orv
