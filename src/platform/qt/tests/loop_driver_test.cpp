// SPDX-License-Identifier: GPL-3.0-or-later
#include <thread>

#include "qt_fixture.h"
#include "uir_constants.h"

namespace qtview::testing {
namespace {

// Runs the real event loop with a timer control of the main panel and checks that its callbacks
// stay on the thread running the loop. The bound callback drives the test: it counts ticks, the
// third tick has another thread post a commit, and that commit quits the loop with 7, which
// RunUserInterface returns.
class EventLoop : public QtViewTest {
 protected:
  int main = load(MAIN);
};

TEST_F(EventLoop, RunsTimerTicksAndEventsFromOtherThreadsUntilQuit) {
  std::vector<std::thread::id> callbackThreads;
  int ticks = 0;
  ui.Callbacks().Bind("MesureQPeak", uir::CtrlCallback([&](int, int, int event, void*, int, int) {
                        callbackThreads.push_back(std::this_thread::get_id());
                        // The count equals 3 only once, so ticks that arrive before the commit
                        // start no second thread.
                        if (event == uir::EVENT_TIMER_TICK && ++ticks == 3) {
                          // Another thread asks for the next step; the loop must wake for it.
                          std::thread([&] {
                            ui.PostControlEvent(main, MAIN_QPEAKTIMER, uir::EVENT_COMMIT, 0, 0);
                          }).detach();
                        }
                        if (event == uir::EVENT_COMMIT) ui.QuitUserInterface(7);
                        return 0;
                      }));
  ui.SetCtrlAttribute(main, MAIN_QPEAKTIMER, uir::CtrlAttr::Interval, 0.01);
  ui.SetCtrlAttribute(main, MAIN_QPEAKTIMER, uir::CtrlAttr::Enabled, 1);
  ui.DisplayPanel(main);

  EXPECT_EQ(ui.RunUserInterface(), 7);
  EXPECT_GE(ticks, 3);
  for (std::thread::id id : callbackThreads) EXPECT_EQ(id, std::this_thread::get_id());
}

}  // namespace
}  // namespace qtview::testing
