// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Configuration and span files by path: what the File menu does once the
// operator has chosen a file, and what a remote command does with a path.
// No dialog is shown and the recent-file list is not touched. UI thread only.

#include <filesystem>

#include "files/file_io.h"
#include "state/context.h"

namespace orv::files {

// The present configuration into a ".cfg" file (or any name given).
FileError SaveConfigurationFile(Context& ctx, const std::filesystem::path& path);

// Reads the file and applies it; a file that cannot be read changes nothing.
FileError LoadConfigurationFile(Context& ctx, const std::filesystem::path& path);

// The configuration and the live trace of one whole sweep, copied under the
// plan lock so the acquisition cannot be half-way through it.
FileError SaveSpanFile(Context& ctx, const std::filesystem::path& path);

struct SpanLoad {
  FileError error = FileError::None;
  // False when the file held fewer levels than the sweep has points; the
  // rest of the memory trace is then marked not measured.
  bool complete = true;
};

// Applies the file's configuration, shows the memory trace in its reference
// mode and fills it with the file's levels. A file that cannot be read
// changes nothing.
SpanLoad LoadSpanFile(Context& ctx, const std::filesystem::path& path);

}  // namespace orv::files
