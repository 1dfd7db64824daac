// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

namespace qtview {

// Run-time labels mark the accelerator letter with a doubled underscore
// ("__File"); Qt marks it with '&', so a literal '&' must be doubled.
QString withAccelerator(const std::string& label);

// The label as plain text, for widgets that show no accelerator.
QString withoutAccelerator(const std::string& label);

}  // namespace qtview
