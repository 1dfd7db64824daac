// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A broken promise of a reader stops the fuzzer at once, with the input
// that broke it.

#include <cstdio>
#include <cstdlib>

#define ORV_FUZZ_CHECK(condition)                                                        \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)
