// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Frequency of a trace point. The maximum, the peak labels and the cursors
// each compute it their own way; the small differences are deliberate (the
// peak labels have no zero-span case, the cursors step in whole 100 kHz
// units) so the readouts agree with what the operator has always seen.

#include "trace/trace_inputs.h"

namespace orv::trace {

// Point i of a swept plan: fine steps of Pas2 x 10 kHz, or 1/Pas MHz.
inline double sweptPointFrequency(int i, const TraceInputs& in) {
  const double start = in.Freq - in.Span / 2.0;
  if (in.Pas2 < 10) return start + 0.01 * i * in.Pas2;
  return start + static_cast<double>(i) / in.Pas;
}

// Point i where it was measured, for files: the swept frequency, or the
// centre throughout in zero span.
inline double measuredPointFrequency(int i, const TraceInputs& in) {
  if (in.Span == 0) return in.Freq;
  return sweptPointFrequency(i, in);
}

// Point i as the cursor readouts give it: the centre in zero span.
inline double cursorPointFrequency(int i, const TraceInputs& in) {
  if (in.Span == 0) return in.Freq;
  if (in.Pas2 < 10) return in.Freq - in.Span / 2.0 + 0.01 * i * in.Pas2;
  return in.Freq - in.Span / 2.0 + static_cast<int>(in.Pas1 * i) / 10.0;
}

// Graph abscissa of frequency f.
inline double abscissaOf(double f, const TraceInputs& in) {
  return (f - in.Offset) * in.Pas;
}

}  // namespace orv::trace
