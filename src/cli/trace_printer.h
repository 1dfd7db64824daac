// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes the traces on the tool's output in the format asked for, each one
// whole and flushed as soon as it is handed over, so a run that is stopped
// or loses its module leaves every trace it took, and an output that can no
// longer be written is known at once.

#include <ostream>
#include <string>

#include "cli/sweep_options.h"
#include "cli/trace_output.h"

namespace orv::cli {

class TracePrinter {
 public:
  TracePrinter(std::ostream& out, const SweepOptions& options);

  // False once the output has refused a write; Failure() then says why.
  bool Print(const CapturedTrace& trace);
  int Printed() const { return printed_; }
  const std::string& Failure() const { return failure_; }

 private:
  std::ostream& out_;
  const SweepOptions& options_;
  int printed_ = 0;
  std::string failure_;
};

// Flushes `out`; when it has refused a write since errno was last cleared,
// the system's reason (for example "No space left on device"), else an
// empty text.
std::string FlushFailure(std::ostream& out);

}  // namespace orv::cli
