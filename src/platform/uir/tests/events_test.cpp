// SPDX-License-Identifier: GPL-3.0-or-later
// Event loop: callbacks and timer ticks on the UI thread, popups, quitting.

#include <atomic>
#include <chrono>
#include <thread>

#include "uir_constants.h"
#include "uir_fixture.h"

namespace uir::testing {
namespace {

using namespace std::chrono_literals;

// Puts operator actions, timer ticks and popups through the run-time and checks which callbacks
// run, on which thread and in what order. A test binds a function to a declared callback name,
// causes an event, then lets RunUserInterface or ProcessSystemEvents deliver it on the UI thread.
// RunUserInterface returns once a callback calls QuitUserInterface, so the tests that use it quit
// from inside their callback. The later tests turn to message popups, thread pool discard and
// delays, which give their result directly to the caller.
class Events : public UirTest {
 protected:
  // Runs after the UirTest constructor, so the callback names are declared before the panel that
  // refers to them is loaded.
  int main = Load(MAIN);
};

TEST_F(Events, OperatorEventsFromAnyThreadRunOnTheUiThreadInOrder) {
  const auto uiThread = std::this_thread::get_id();
  std::vector<int> seen;
  ui.Callbacks().Bind("Controle",
                      CtrlCallback([&](int panel, int control, int event, void*, int, int) {
                        EXPECT_EQ(std::this_thread::get_id(), uiThread);
                        EXPECT_EQ(panel, main);
                        // Packs control and event into one number, so a single vector checks both
                        // content and order: control 4 with event 2 gives 402.
                        seen.push_back(control * 100 + event);
                        // Quits on the last event expected. The 7 comes back as the result of
                        // RunUserInterface.
                        if (control == MAIN_SWEEP && event == EVENT_COMMIT) {
                          ui.QuitUserInterface(7);
                        }
                        return 0;
                      }));
  // Raises the events from a second thread while this one enters the loop. Either may get there
  // first, so events raised early have to wait until the loop runs.
  std::thread view([&] {
    ui.OperatorSetIndex(main, MAIN_SPAN, 3);
    ui.OperatorSetIndex(main, MAIN_SWEEP, 1);
  });
  EXPECT_EQ(ui.RunUserInterface(), 7);
  view.join();
  EXPECT_EQ(seen, (std::vector<int>{
                      MAIN_SPAN * 100 + EVENT_VAL_CHANGED, MAIN_SPAN * 100 + EVENT_COMMIT,
                      MAIN_SWEEP * 100 + EVENT_VAL_CHANGED, MAIN_SWEEP * 100 + EVENT_COMMIT}));
}

TEST_F(Events, NothingIsCalledOutsideTheUiThread) {
  int calls = 0;
  ui.Callbacks().Bind("PanelScan", PanelCallback([&](int, int, void*, int, int) {
                        ++calls;
                        return 0;
                      }));
  ASSERT_EQ(ui.OperatorClosePanel(main), 0);
  // A call from another thread must leave the close event waiting. The join comes before the count
  // is read, so a plain int is enough.
  std::thread other([&] { ui.ProcessSystemEvents(); });
  other.join();
  EXPECT_EQ(calls, 0);
  ui.ProcessSystemEvents();
  // The same event is still there for the UI thread, and it is delivered once.
  EXPECT_EQ(calls, 1);
}

TEST_F(Events, TimersTickOnTheUiThreadWhileEnabled) {
  const auto uiThread = std::this_thread::get_id();
  std::atomic<int> ticks{0};
  ui.Callbacks().Bind("MesureQPeak",
                      CtrlCallback([&](int, int control, int event, void*, int, int) {
                        EXPECT_EQ(std::this_thread::get_id(), uiThread);
                        EXPECT_EQ(control, MAIN_QPEAKTIMER);
                        EXPECT_EQ(event, EVENT_TIMER_TICK);
                        // The third tick ends the loop. No tick may be counted after it, as the
                        // check below the loop expects exactly 3.
                        if (++ticks == 3) ui.QuitUserInterface(0);
                        return 0;
                      }));
  // Replaces the interval of 1.0 from the resource file, so that three ticks come quickly.
  ui.SetCtrlAttribute(main, MAIN_QPEAKTIMER, CtrlAttr::Interval, 0.01);
  // Enabled from another thread, as the acquisition side may do.
  std::thread other([&] { ui.SetCtrlAttribute(main, MAIN_QPEAKTIMER, CtrlAttr::Enabled, 1); });
  // The timer has to be enabled before the loop starts, since only a tick can quit it.
  other.join();
  ui.RunUserInterface();
  EXPECT_EQ(ticks, 3);
  // Disabled: no more ticks.
  ui.SetCtrlAttribute(main, MAIN_QPEAKTIMER, CtrlAttr::Enabled, 0);
  // Leaves time for further ticks to fall due, so a timer that was still running would raise the
  // count.
  std::this_thread::sleep_for(30ms);
  ui.ProcessSystemEvents();
  EXPECT_EQ(ticks, 3);
}

TEST_F(Events, ModalPopupBlocksInputToOtherPanels) {
  const int colors = Load(COLORS, main);
  ASSERT_EQ(ui.InstallPopup(colors), 0);
  // The refusal comes back to the operator call itself, while a click on the popup's own button is
  // accepted.
  EXPECT_EQ(ui.OperatorSetIndex(main, MAIN_SPAN, 2), UIE_BLOCKED_BY_POPUP);
  EXPECT_EQ(ui.OperatorClick(colors, COLORS_OK), 0);
  ASSERT_EQ(ui.RemovePopup(REMOVE_TOP_POPUP), 0);
  EXPECT_EQ(ui.OperatorSetIndex(main, MAIN_SPAN, 2), 0);
  // The only popup is already gone, so a second removal reports an error.
  EXPECT_EQ(ui.RemovePopup(REMOVE_TOP_POPUP), UIE_NOT_A_POPUP);
}

TEST_F(Events, DroppedHandleStaysWithinItsLimit) {
  int top = 0;
  ui.Callbacks().Bind("Decadrage",
                      CtrlCallback([&](int panel, int control, int event, void*, int, int) {
                        EXPECT_EQ(event, EVENT_DROPPED);
                        // Reads the position inside the callback, which shows that the limit was
                        // applied before the event was delivered.
                        ui.GetCtrlAttribute(panel, control, CtrlAttr::Top, top);
                        return 0;
                      }));
  ASSERT_EQ(ui.OperatorDropControl(main, MAIN_MEMOFFSET, 900), 0);
  ui.ProcessSystemEvents();
  // The panel is 620 high and the handle's limit is 35 less, so a drop at 900 ends at 585.
  EXPECT_EQ(top, 620 - 35);
}

// One key press with the buttons given for Enter and Escape, and the button number expected back.
// Buttons count from 1: Enter with enter = 1 and escape = 2 gives 1, "Yes".
struct KeyCase {
  ScriptedDialogHost::Key key;
  int enter;
  int escape;
  int expected;
};

class GenericPopup : public UirTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(GenericPopup, KeysAnswerWithTheButtonsTheCallerChose) {
  const KeyCase c = GetParam();
  // The answer is scripted first because the popup call returns it directly.
  dialogs->AnswerGeneric(c.key);
  EXPECT_EQ(ui.GenericMessagePopup("Quit", "Are you sure you want to quit ORV7300 ?\n", "Yes", "No",
                                   "", 1, c.enter, c.escape),
            c.expected);
  const auto request = dialogs->Requests().at(0).generic;
  EXPECT_EQ(request.buttons[0], "Yes");
  EXPECT_EQ(request.buttonCount(), 2);
}

using Key = ScriptedDialogHost::Key;
// In the last two cases both keys are tied to button 2, so either one answers "No".
INSTANTIATE_TEST_SUITE_P(Cases, GenericPopup,
                         ::testing::Values(KeyCase{Key::Enter, 1, 2, 1},
                                           KeyCase{Key::Escape, 1, 2, 2},
                                           KeyCase{Key::Enter, 2, 2, 2},
                                           KeyCase{Key::Escape, 2, 2, 2}));

TEST_F(UirTest, GenericPopupRefusesButtonsThatDoNotExist) {
  // Only "Yes" and "No" are offered, so 3 names no button for Enter. The call fails before the
  // dialog host is asked, which leaves its request list empty.
  EXPECT_EQ(ui.GenericMessagePopup("t", "m", "Yes", "No", "", 1, 3, 2), UIE_BAD_INDEX);
  EXPECT_TRUE(dialogs->Requests().empty());
}

TEST_F(UirTest, ThreadPoolDiscardWaitsForTheFunction) {
  int pool = 0;
  ASSERT_EQ(ui.CmtNewThreadPool(1, pool), 0);
  std::atomic<bool> run{true};
  std::atomic<bool> started{false};
  std::atomic<bool> returned{false};
  ASSERT_EQ(ui.CmtScheduleThreadPoolFunction(pool,
                                             [&] {
                                               started = true;
                                               while (run) std::this_thread::sleep_for(1ms);
                                               // Keeps the function busy after its flag is cleared.
                                               // A discard that did not wait would return while
                                               // returned is still false.
                                               std::this_thread::sleep_for(20ms);
                                               returned = true;
                                               return 0;
                                             }),
            0);
  EXPECT_EQ(ui.CmtSetThreadPoolAttribute(pool, 4, 0), 0);
  while (!started) std::this_thread::yield();
  // Must come before the discard, which waits for the function: with run still true, neither would
  // ever finish. The wait for started makes sure the function is already running, not merely
  // queued.
  run = false;  // as quitting clears the flags the worker tests
  ASSERT_EQ(ui.CmtDiscardThreadPool(pool), 0);
  EXPECT_TRUE(returned);
  // The handle is no longer valid after a discard.
  EXPECT_EQ(ui.CmtDiscardThreadPool(pool), UIE_BAD_POOL);
}

TEST_F(UirTest, DelayGoesThroughTheSleeper) {
  ui.Delay(1.0);
  EXPECT_EQ(slept, std::vector<double>{1.0});
}

}  // namespace
}  // namespace uir::testing
