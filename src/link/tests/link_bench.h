// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh program state, a headless run-time with scripted dialogs and the
// simulated module behind a driver that records what the link asked of it.

#include <memory>
#include <string>
#include <vector>

#include "platform/bridge/sim_driver.h"
#include "platform/bridge/tests/fake_clock.h"
#include "platform/uir/runtime.h"
#include "platform/uir/scripted_dialog_host.h"
#include "sim/core/eeprom.h"
#include "state/context.h"

namespace orv::testing {

// Answers its first `wrongReads` reads with 0x00, then its contents.
class FlakyEeprom : public sim::Eeprom {
 public:
  // Set it, rather than add to it, to arm the fault again: it keeps counting below zero.
  int wrongReads = 0;
  std::uint8_t readByte(std::uint8_t addressByte, double t) override {
    // The real read comes first, so the memory goes through the same steps whether or not its
    // answer is then replaced.
    const std::uint8_t value = Eeprom::readByte(addressByte, t);
    // With wrongReads = 2 the first two reads give 0x00 and leave it at 0; the third gives the
    // true value and leaves it at -1.
    return wrongReads-- > 0 ? 0x00 : value;
  }
};

// Logs each bus call as text before passing it on, so calls that fail appear in the log too. The
// strings are what tests compare, so their wording is part of the interface.
class RecordingDriver final : public bridge::Driver {
 public:
  // Keeps only a reference: the inner driver must outlive this one.
  explicit RecordingDriver(bridge::Driver& inner) : inner_(inner) {}
  std::vector<std::string> calls;
  std::vector<std::string> opened;
  std::vector<std::vector<std::uint8_t>> writes;
  // When set, openEx fails with FT_DEVICE_NOT_OPENED; `denied` says why.
  bool openRefused = false;
  // Has no effect unless openRefused is set as well.
  bool denied = false;
  // What the listing tells about the bus.
  Listing listing = Listing::Unknown;

  bridge::Status listDevices(std::span<char* const> buffers, std::uint32_t& count,
                             std::uint32_t flags) override {
    calls.push_back("list");
    return inner_.listDevices(buffers, count, flags);
  }
  bridge::Status openEx(const char* description, std::uint32_t flags,
                        bridge::Handle& handle) override {
    calls.push_back("open");
    // Noted before the refusal check, so refused attempts are listed too. The description must not
    // be null, since a string is built from it.
    opened.emplace_back(description);
    // The inner driver is not reached and the handle stays as the caller left it.
    if (openRefused) return bridge::FT_DEVICE_NOT_OPENED;
    return inner_.openEx(description, flags, handle);
  }
  bridge::Status setLatencyTimer(bridge::Handle handle, std::uint8_t ms) override {
    calls.push_back("latency " + std::to_string(ms));
    return inner_.setLatencyTimer(handle, ms);
  }
  bridge::Status setTimeouts(bridge::Handle handle, std::uint32_t r, std::uint32_t w) override {
    calls.push_back("timeouts " + std::to_string(r) + " " + std::to_string(w));
    return inner_.setTimeouts(handle, r, w);
  }
  bridge::Status setBitMode(bridge::Handle handle, std::uint8_t mask, std::uint8_t mode) override {
    calls.push_back("bitmode " + std::to_string(mask) + " " + std::to_string(mode));
    return inner_.setBitMode(handle, mask, mode);
  }
  bridge::Status write(bridge::Handle handle, std::span<const std::uint8_t> bytes,
                       std::uint32_t& written) override {
    // The size asked for, not the count the inner driver reports in `written`.
    calls.push_back("write " + std::to_string(bytes.size()));
    // Copied, because the span's bytes belong to the caller and may change after the call.
    writes.emplace_back(bytes.begin(), bytes.end());
    return inner_.write(handle, bytes, written);
  }
  bridge::Status read(bridge::Handle handle, std::span<std::uint8_t> destination,
                      std::uint32_t& received) override {
    calls.push_back("read " + std::to_string(destination.size()));
    return inner_.read(handle, destination, received);
  }
  bridge::Status close(bridge::Handle handle) override {
    calls.push_back("close");
    return inner_.close(handle);
  }
  bool accessDenied() const override { return openRefused && denied; }
  // Returns what the test has set; listDevices does not change it.
  Listing lastListing() const override { return listing; }

 private:
  bridge::Driver& inner_;
};

// The order of the members matters: sim is built from bus and from a clock on now, driver wraps
// sim, and ctx takes in, ui and driver, so each must be declared after what it uses. A bench must
// stay where it was built, as its parts refer to one another.
struct LinkBench {
  explicit LinkBench(bridge::SimOptions options = {}) : sim(bus, std::move(options), clock()) {
    bus.attach(sim::Eeprom::kWriteAddress, eeprom);
    bus.setRecording(true);
    ui.SetDialogHost(dialogs);
  }
  std::unique_ptr<bridge::Clock> clock() {
    // The clock is given the address of now, through which a test sets the time.
    return std::make_unique<bridge::testing::FakeClock>(&now);
  }
  // Transactions on the bus from the `from`-th on.
  std::vector<sim::I2cTransaction> transactionsFrom(std::size_t from) const {
    const auto& all = bus.recorded();
    // `from` must not exceed the number recorded; equal to it, the result is empty. Take the count
    // before an action to get just that action's transactions.
    return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& r : dialogs->Requests()) out.push_back(r.title + ": " + r.message);
    return out;
  }

  double now = 0.0;
  sim::I2cBus bus;
  FlakyEeprom eeprom;
  bridge::SimDriver sim;
  RecordingDriver driver{sim};
  Instrument in;
  uir::Runtime ui;
  // Shared with ui, so the bench can still read the requests the dialogs received.
  std::shared_ptr<uir::ScriptedDialogHost> dialogs = std::make_shared<uir::ScriptedDialogHost>();
  Context ctx{in, ui, driver};
};

}  // namespace orv::testing
