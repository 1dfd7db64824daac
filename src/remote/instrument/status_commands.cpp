// SPDX-License-Identifier: GPL-3.0-or-later
// The IEEE 488.2 status commands, the SCPI status registers, the error
// queue's count and the self-test.

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <mutex>

#include "link/eeprom.h"
#include "remote/instrument/command_sets.h"
#include "remote/instrument/command_support.h"

namespace orv::remote {
namespace {

// Fills the command table with handlers that mostly read or set the session's own status model and
// error queue, so each client has its own masks and events. The two SCPI registers share one set
// of handlers, told apart by a member pointer. Only the self-test reaches the instrument: it
// returns an outcome that waits, and is rendered once the module's EEPROM could be read or the
// module is found missing.
constexpr std::uint8_t kEepromSignature = 0x55;
// *TST? answers: 0 passed; the module is not connected; its EEPROM did not
// answer with its signature.
constexpr int kTestPassed = 0;
constexpr int kTestNoModule = 1;
constexpr int kTestNoSignature = 2;

// A register mask: a number from 0 to `max`, rounded to an integer.
std::optional<unsigned> MaskParameter(Session& s, const scpi::Command& c, unsigned max) {
  const auto value = NumberParameter(s, c, scpi::Unit::None);
  if (!value) return std::nullopt;
  const double rounded = std::round(*value);
  // Written as a negation so that NaN, which fails every comparison, is refused too. With max 255,
  // 255.4 rounds to 255 and passes, while 255.6 becomes 256 and is refused.
  if (!(rounded >= 0 && rounded <= max)) {
    s.errors.Push(scpi::kDataOutOfRange, fmt::format("0 to {}", max));
    return std::nullopt;
  }
  return static_cast<unsigned>(rounded);
}

Outcome Number(unsigned value) {
  return Answer(fmt::format("{}", value));
}

// The queries and settings of one SCPI register under STATus:<name>.
void AddRegister(std::vector<CommandEntry>& table, const std::string& name,
                 scpi::StatusRegister scpi::StatusModel::*reg) {
  // `name` is held by reference only while the table is being filled; the handlers themselves keep
  // just the member pointer.
  const auto add = [&table, &name](std::string tail, bool query, Handler h) {
    table.push_back(CommandEntry{"STATus:" + name + tail, query, std::move(h)});
  };
  add("[:EVENt]", true, [reg](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    // Reading the event register takes the events out of it, whereas the condition query below
    // leaves its register alone.
    return Number((s.status.*reg).TakeEvent());
  });
  add(":CONDition", true, [reg](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    return Number((s.status.*reg).Condition());
  });
  using Setter = void (scpi::StatusRegister::*)(std::uint16_t);
  using Getter = std::uint16_t (scpi::StatusRegister::*)() const;
  const auto mask = [&add, reg](std::string tail, Setter set, Getter get) {
    // `tail` is copied here, not moved, because the query registered next needs it as well.
    add(tail, false, [reg, set](Session& s, const scpi::Command& c) {
      if (const auto m = MaskParameter(s, c, 65535)) {
        ((s.status.*reg).*set)(static_cast<std::uint16_t>(*m));
      }
      return Outcome{};
    });
    add(tail, true, [reg, get](Session& s, const scpi::Command& c) {
      if (!NoParameter(s, c)) return Outcome{};
      return Number(((s.status.*reg).*get)());
    });
  };
  mask(":ENABle", &scpi::StatusRegister::SetEnable, &scpi::StatusRegister::Enable);
  mask(":PTRansition", &scpi::StatusRegister::SetPositiveTransition,
       &scpi::StatusRegister::PositiveTransition);
  mask(":NTRansition", &scpi::StatusRegister::SetNegativeTransition,
       &scpi::StatusRegister::NegativeTransition);
}

// *TST?: the module answers its EEPROM's signature. The bridge is taken
// between two acquisition streams, so the answer may wait for one to end.
Outcome SelfTest(Context& ctx) {
  // -1 means no result yet; 0 and above is the answer. The value is shared because the three
  // callbacks below outlive this call.
  auto result = std::make_shared<std::atomic<int>>(-1);
  Outcome o;
  o.wait.keep = [&ctx, result] {
    // Once there is a result, further calls leave it alone and the EEPROM is not read again.
    if (result->load() >= 0) return;
    // Checked on each try, so a module unplugged during the wait ends the test with 1 instead of
    // leaving it pending.
    if (!ModuleConnected(ctx)) {
      result->store(kTestNoModule);
      return;
    }
    // The lock spans both the stream check and the EEPROM read, so the two belong to the same hold
    // of the link.
    std::lock_guard lock(ctx.in.module.linkLock);
    if (ctx.in.module.RunI2C != 0) return;  // a stream is on the bridge: next time
    result->store(LectureE2prom(ctx, 0) == kEepromSignature ? kTestPassed : kTestNoSignature);
  };
  o.wait.state = [result] { return result->load() >= 0 ? WaitState::Done : WaitState::Pending; };
  o.render = [result] { return fmt::format("{}", result->load()); };
  // The first try is made at once: with no stream running, the result is there before the outcome
  // is returned.
  o.wait.keep();
  return o;
}

}  // namespace

void AddStatusCommands(Context& ctx, std::vector<CommandEntry>& table) {
  const auto add = [&table](std::string pattern, bool query, Handler h) {
    table.push_back(CommandEntry{std::move(pattern), query, std::move(h)});
  };
  add("*ESR", true, [](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    return Number(s.status.TakeStandardEvents());
  });
  add("*ESE", false, [](Session& s, const scpi::Command& c) {
    if (const auto m = MaskParameter(s, c, 255)) {
      s.status.SetStandardEventEnable(static_cast<std::uint8_t>(*m));
    }
    return Outcome{};
  });
  add("*ESE", true, [](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    return Number(s.status.StandardEventEnable());
  });
  add("*STB", true, [](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    // The status byte is worked out at the time of the query from the error queue and the
    // session's message flag, which the status model does not hold itself.
    return Number(s.status.StatusByte(s.errors.Size() > 0, s.messageAvailable));
  });
  add("*SRE", false, [](Session& s, const scpi::Command& c) {
    if (const auto m = MaskParameter(s, c, 255)) {
      s.status.SetServiceRequestEnable(static_cast<std::uint8_t>(*m));
    }
    return Outcome{};
  });
  add("*SRE", true, [](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    return Number(s.status.ServiceRequestEnable());
  });
  add("*TST", true, [&ctx](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    return SelfTest(ctx);
  });
  add("SYSTem:VERSion", true, [](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    return Answer("1999.0");
  });
  add("SYSTem:ERRor:COUNt", true, [](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    return Number(static_cast<unsigned>(s.errors.Size()));
  });
  add("SYSTem:ERRor:ALL", true, [](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    // The first Pop is made even on an empty queue, so the client still gets whatever Pop gives
    // for no error. The loop then empties the queue, with commas between entries.
    std::string all = s.errors.Pop();
    while (s.errors.Size() > 0) {
      all += ',';
      all += s.errors.Pop();
    }
    return Answer(std::move(all));
  });
  add("STATus:PRESet", false, [](Session& s, const scpi::Command& c) {
    // The preset is skipped when a parameter was sent.
    if (NoParameter(s, c)) s.status.Preset();
    return Outcome{};
  });
  AddRegister(table, "OPERation", &scpi::StatusModel::operation);
  AddRegister(table, "QUEStionable", &scpi::StatusModel::questionable);
}

}  // namespace orv::remote
