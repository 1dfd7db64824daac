// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/termination_signals.h"

#include <pthread.h>

#include <ctime>

namespace orv::cli {

// Keeps SIGTERM and SIGINT pending by blocking them, then collects them one per call from the same
// set.
sigset_t TerminationSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  return set;
}

void HoldTerminationSignals() {
  const sigset_t set = TerminationSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

int TakePendingTerminationSignal() {
  const sigset_t set = TerminationSignals();
  const timespec now{0, 0};
  // The zero timeout makes this a poll: with nothing pending it returns -1, reported as 0.
  const int signal = sigtimedwait(&set, nullptr, &now);
  return signal > 0 ? signal : 0;
}

}  // namespace orv::cli
