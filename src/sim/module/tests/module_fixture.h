// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A module on its bus, brought up with the frames the application sends at
// start, plus the tuning and setting frames the sweeps use.

#include <cmath>
#include <cstdint>

#include "sim/module/module.h"
#include "sim/module/tests/bus_host.h"

namespace sim::test {

struct ModuleFixture {
  explicit ModuleFixture(Scene scene, std::uint8_t identity = 2)
      : module(std::move(scene), moduleBuildFor(identity)), host(module.bus()) {
    host.write({0xB2, 0xF0});
    host.write({0xB0, 0x4C});
    host.write({0xB4, 0x02});
    host.write({0xB6, 0x00});
    host.write({0xB2, 0x70});
    host.write({0xC0, 0x3D, 0x86, 0x95, 0x00});
    host.write({0xC6, 0x7B, 0xD0, 0xEF, 0x80});
    host.write({0xC4, 0x0A, 0x53, 0x84, 0x40});
    host.write({0xC8, 0xAA, 0x01});
    host.write({0x90, 0x00});
    host.write({0x58, 0x00, module.eeprom().at(50)});
    host.write({0x5A, 0x00, module.eeprom().at(51)});
    host.write({0x40, 0x06, 0xFF, 0xFF});
  }

  // Short-form writes that tune the module to freqMhz (10 kHz steps).
  void tune(double freqMhz) {
    const long tenKhz = std::lround(freqMhz * 100.0);
    const auto d1 = static_cast<std::uint32_t>(15750 + tenKhz / 10);
    const auto d2 = static_cast<std::uint32_t>(130000 - tenKhz % 10);
    host.write({0xC6, static_cast<std::uint8_t>((d2 >> 8) & 0x7F), static_cast<std::uint8_t>(d2)});
    host.write({0xC0, static_cast<std::uint8_t>((d1 >> 8) & 0x7F), static_cast<std::uint8_t>(d1)});
  }

  // Filter code (0, 3, 2), range code (0x28, 0x48, 0x18), video code (0, 1, 2).
  void set(int filterCode, int rangeCode, int videoCode = 0) {
    host.write({0xB2, static_cast<std::uint8_t>(0x70 | filterCode)});
    host.write({0xB0, static_cast<std::uint8_t>(0x06 | rangeCode)});
    host.write({0xB6, static_cast<std::uint8_t>(videoCode)});
  }

  // Mean of n single readings, each after `dwell` seconds.
  double meanReading(int n, double dwell) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
      host.wait(dwell);
      sum += host.readDetector();
    }
    return sum / n;
  }

  Module module;
  BusHost host;
};

inline Scene sceneWith(std::vector<CwEmitter> cw) {
  Scene scene;
  scene.cw = std::move(cw);
  return scene;
}

}  // namespace sim::test
