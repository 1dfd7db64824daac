// SPDX-License-Identifier: GPL-3.0-or-later
// The status registers' logic: which edges reach the event register
// through the transition filters, what summary bits the Status Byte shows,
// and what *CLS, STAT:PRES and reading clear.

#include "remote/status/status_model.h"

#include <gtest/gtest.h>

namespace orv::scpi {
namespace {

// Drives the registers directly and compares latched events and summary bits with expected values.
// Each Edge row gives both filters, the condition before and after, the edges reported in between
// and the event that must result. Error numbers are checked from a table too, with a new model for
// each. The other two tests walk one object through a sequence, so their expectations depend on
// the calls before them.
struct Edge {
  const char* what;
  std::uint16_t ptr, ntr;
  std::uint16_t before, after, roseMeanwhile, fellMeanwhile;
  std::uint16_t event;
};

TEST(StatusRegister, TransitionFiltersDecideWhichEdgesAreEvents) {
  const Edge edges[] = {
      {"rising edge, default filters", StatusRegister::kBits, 0, 0, 8, 0, 0, 8},
      {"falling edge, default filters: no event", StatusRegister::kBits, 0, 8, 0, 0, 0, 0},
      {"falling edge counted with NTR", 0, 8, 8, 0, 0, 0, 8},
      {"rising edge ignored without PTR", 0, 8, 0, 8, 0, 0, 0},
      {"no change: no event", StatusRegister::kBits, StatusRegister::kBits, 8, 8, 0, 0, 0},
      {"began and ended between looks: seen by NTR", 0, 8, 0, 0, 8, 8, 8},
      {"began and ended between looks: seen by PTR", 8, 0, 0, 0, 8, 8, 8},
      {"both filters: either edge", 32, 32, 32, 0, 0, 0, 32},
      {"bit 15 never set", 0xFFFF, 0, 0, 0x8000, 0, 0, 0},
  };
  for (const Edge& e : edges) {
    StatusRegister r;
    r.SetPositiveTransition(e.ptr);
    r.SetNegativeTransition(e.ntr);
    r.SetCondition(e.before);
    // Setting the starting condition is an edge of its own. In the second row the step from 0 to 8
    // latches 8, and without this clearing the expected event of 0 would not be met.
    r.ClearEvent();
    r.SetCondition(e.after, e.roseMeanwhile, e.fellMeanwhile);
    EXPECT_EQ(r.Event(), e.event) << e.what;
    // The mask matters for the last row, where 0x8000 is set and the condition must read 0.
    EXPECT_EQ(r.Condition(), e.after & StatusRegister::kBits) << e.what;
  }
}

TEST(StatusRegister, EventsLatchUntilReadAndSummaryFollowsTheEnable) {
  StatusRegister r;
  r.SetCondition(kSweeping);
  // With the default filters the rise has latched its event; the fall adds none and does not take
  // the latched one away.
  r.SetCondition(0);
  EXPECT_FALSE(r.Summary());  // nothing enabled
  r.SetEnable(kSweeping);
  EXPECT_TRUE(r.Summary());
  EXPECT_EQ(r.Condition(), 0);  // the event stays after the condition went
  EXPECT_EQ(r.TakeEvent(), kSweeping);
  EXPECT_EQ(r.TakeEvent(), 0);
  EXPECT_FALSE(r.Summary());

  // Both filters are moved off their presets, and the enable is still set from above, so Preset
  // has something to undo in all three.
  r.SetPositiveTransition(0);
  r.SetNegativeTransition(kSweeping);
  r.Preset();
  EXPECT_EQ(r.Enable(), 0);
  EXPECT_EQ(r.PositiveTransition(), StatusRegister::kBits);
  EXPECT_EQ(r.NegativeTransition(), 0);
}

TEST(StatusModel, ErrorsSetTheirEventBits) {
  // The codes sit at the edges of the ranges: -199 is still a command error, -200 already an
  // execution error, and -500 lies just past the last range.
  const struct {
    int code;
    std::uint8_t bit;
  } cases[] = {{-100, kCommandErrorBit},
               {-113, kCommandErrorBit},
               {-199, kCommandErrorBit},
               {-200, kExecutionErrorBit},
               {-222, kExecutionErrorBit},
               {-350, kDeviceError},
               {-410, kQueryError},
               {0, 0},
               {-500, 0}};
  for (const auto& c : cases) {
    StatusModel m;
    m.NoteError(c.code);
    // Taking the bits must come first, as the next check relies on the register having been
    // emptied by it.
    EXPECT_EQ(m.TakeStandardEvents(), c.bit) << c.code;
    EXPECT_EQ(m.StandardEvents(), 0) << c.code;
  }
}

TEST(StatusModel, StatusByteSummarisesWhatIsEnabled) {
  StatusModel m;
  EXPECT_EQ(m.StatusByte(false, false), 0);
  // These two bits come straight from the arguments. The master bit stays off because no service
  // request enable is set yet.
  EXPECT_EQ(m.StatusByte(true, true), kErrorQueueNotEmpty | kMessageAvailable);

  m.SetEvent(kOperationComplete);
  EXPECT_EQ(m.StatusByte(false, false), 0);  // OPC not enabled yet
  m.SetStandardEventEnable(kOperationComplete);
  EXPECT_EQ(m.StatusByte(false, false), kEventSummary);
  m.SetServiceRequestEnable(0xFF);  // bit 6 cannot be enabled
  EXPECT_EQ(m.ServiceRequestEnable(), 0xFF & ~kMasterSummary);
  EXPECT_EQ(m.StatusByte(false, false), kEventSummary | kMasterSummary);
  m.SetServiceRequestEnable(kMessageAvailable);
  EXPECT_EQ(m.StatusByte(false, false), kEventSummary);  // ESB set, not enabled for MSS

  m.operation.SetEnable(kWaitingForTrigger);
  m.operation.SetCondition(kWaitingForTrigger);
  m.questionable.SetEnable(kModuleLost);
  m.questionable.SetCondition(kModuleLost);
  // Three summaries are set, yet no master bit: the service request enable still holds only
  // kMessageAvailable, which is false here.
  EXPECT_EQ(m.StatusByte(false, false), kEventSummary | kOperationSummary | kQuestionableSummary);

  // *CLS clears the events, keeps the enables and conditions.
  m.Clear();
  // The enables are still set, so a byte of 0 shows that the events themselves were emptied.
  EXPECT_EQ(m.StatusByte(false, false), 0);
  EXPECT_EQ(m.StandardEventEnable(), kOperationComplete);
  EXPECT_EQ(m.questionable.Condition(), kModuleLost);
  EXPECT_EQ(m.operation.Enable(), kWaitingForTrigger);

  // STAT:PRES leaves the 488.2 enables alone.
  m.Preset();
  EXPECT_EQ(m.operation.Enable(), 0);
  EXPECT_EQ(m.StandardEventEnable(), kOperationComplete);
}

}  // namespace
}  // namespace orv::scpi
