// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SIGTERM and SIGINT taken as requests to end the run cleanly: held in every
// thread, then collected by the one that ends the run.

#include <signal.h>

namespace orv::cli {

sigset_t TerminationSignals();

// Blocks SIGTERM and SIGINT in the calling thread and every thread it
// starts from now on. Call before any other thread exists.
void HoldTerminationSignals();

// The termination signal that has arrived (and is now taken), or 0.
int TakePendingTerminationSignal();

}  // namespace orv::cli
