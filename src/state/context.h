// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every application procedure reaches: the program-wide state, the UI
// run-time and the bridge. Procedures take `orv::Context&` as their first
// argument (e.g. `int Init_Controller(Context&)`, `void EnvoiTrame(Context&,
// const std::uint8_t*, int)`), so tests can build a fresh one around a
// simulated bridge and a headless run-time.

#include "state/instrument.h"

namespace uir {
class Runtime;
}
namespace bridge {
class Driver;
}

namespace orv {

struct Context {
  Instrument& in;
  uir::Runtime& ui;
  bridge::Driver& ft;
};

}  // namespace orv
