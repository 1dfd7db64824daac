// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The measurement configuration of the running instrument, as the files
// hold it.

#include <string>

#include "files/formats/configuration_text.h"
#include "state/instrument.h"

namespace orv::files {

// The present settings. After a confirmed quit the hold state and detector
// are those the operator left, not the cleared flags. UI thread.
Configuration CaptureConfiguration(const Instrument& in);

// The twelve configuration lines of the present settings.
std::string SauveConfig(const Instrument& in);

}  // namespace orv::files
