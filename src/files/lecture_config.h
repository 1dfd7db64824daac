// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Applies a configuration the way the operator would: each control is set
// and its commit replayed, each menu choice replayed, so the module, the
// sweep plan and the display follow. UI thread only.

#include "files/formats/configuration_text.h"
#include "state/context.h"

namespace orv::files {

// The result does not depend on the detector in force before: leaving
// quasi-peak happens before the span and filters are applied (quasi-peak
// holds the span to 100 MHz and the filter to 120 kHz), entering it after.
// Without a module the first commit says so and nothing else is replayed.
void Lecture_config(Context& ctx, const Configuration& configuration);

// The built-in default configuration (from memory; no file is involved).
void LoadDefaultConfiguration(Context& ctx);

}  // namespace orv::files
