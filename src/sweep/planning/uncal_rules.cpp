// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/planning/uncal_rules.h"

#include <array>

namespace orv {

namespace {

using Rule = bool (*)(unsigned S, unsigned W, int A, int V);

// Measured limits of the module's filters; rules 22 and 23 are the ramp plans,
// whose levels are never calibrated.
constexpr std::array<Rule, kUncalRuleCount> kRules{
    [](unsigned S, unsigned, int, int V) { return V == 1 && S == 1000; },
    [](unsigned S, unsigned W, int, int V) { return V == 1 && S == 500 && W < 4; },
    [](unsigned S, unsigned W, int A, int V) { return V == 1 && S == 200 && (W < 3 || A == 1); },
    [](unsigned S, unsigned W, int A, int V) { return V == 1 && S == 100 && (W < 2 || A == 1); },
    [](unsigned S, unsigned W, int A, int V) { return V == 1 && S == 50 && (W == 0 || A == 1); },
    [](unsigned S, unsigned W, int A, int V) {
      // Rule 6. Resolution index 1 needs sweep index 4 or 5, while index 2 fails at every sweep
      // time. For S=20, A=1, V=1, W=3 matches and W=4 does not.
      return V == 1 && S == 20 && ((A == 1 && W < 4) || A == 2);
    },
    [](unsigned S, unsigned W, int A, int V) {
      // Rule 7. One step stricter than at 20 MHz: with A=1 only sweep index 5 escapes, so W=4
      // matches and W=5 does not.
      return V == 1 && S == 10 && ((A == 1 && W < 5) || A == 2);
    },
    [](unsigned S, unsigned W, int A, int V) { return V == 1 && S == 5 && A == 1 && W < 3; },
    [](unsigned S, unsigned W, int A, int V) { return V == 1 && S == 2 && A == 1 && W < 3; },
    [](unsigned S, unsigned W, int A, int V) { return V == 1 && S == 1 && A == 1 && W < 2; },
    [](unsigned S, unsigned, int A, int) { return A == 2 && S == 20; },
    [](unsigned S, unsigned W, int A, int) { return A == 2 && S == 10 && W == 4; },
    [](unsigned S, unsigned W, int A, int) { return A == 2 && S == 5 && W < 5; },
    [](unsigned S, unsigned W, int A, int) { return A == 2 && S == 2 && W < 4; },
    [](unsigned S, unsigned W, int A, int) { return A == 2 && S == 1 && W < 3; },
    [](unsigned S, unsigned W, int A, int) { return A == 0 && S == 200 && W == 0; },
    [](unsigned S, unsigned W, int A, int V) { return A == 1 && S == 100 && W == 3 && V == 2; },
    [](unsigned S, unsigned W, int A, int V) { return A == 1 && S == 50 && W == 2 && V == 2; },
    [](unsigned S, unsigned W, int A, int) { return A == 1 && S == 20 && W == 0; },
    [](unsigned S, unsigned W, int A, int V) { return A == 1 && S == 2 && W == 0 && V == 2; },
    [](unsigned S, unsigned W, int A, int V) { return A == 1 && S == 1 && W == 0 && V == 2; },
    [](unsigned S, unsigned W, int, int) { return S == 1000 && W < 3; },
    [](unsigned S, unsigned W, int, int) { return S == 500 && W < 2; },
};

}  // namespace

// Tries the rules in table order and stops at the first match, so a rule's number is its position.
// Inserting or moving an entry renumbers those after it and changes which number is reported where
// rules overlap.
int FirstUncalRule(const UncalInputs& in) {
  for (int k = 0; k < kUncalRuleCount; ++k) {
    // The table size comes from kUncalRuleCount, so the count must equal the number of lambdas: a
    // larger count would leave null pointers at the end, and this line would call them.
    if (kRules[k](in.Span, in.Sweep, in.FiltreA, in.FiltreV)) return k + 1;
  }
  // Also the answer for a span that no rule lists, such as 0 or 300, since each rule tests for one
  // exact span.
  return 0;
}

}  // namespace orv
