// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_commands.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "files/configuration_state.h"
#include "files/formats/span_text.h"
#include "files/formats/text_lines.h"
#include "files/lecture_config.h"
#include "sweep/planning/callback_replay.h"
#include "uir_constants.h"

namespace orv::files {

// Moves configurations and traces between files and the running instrument. A load reads the whole
// file before touching any state, parses it over the present configuration so that unreadable
// lines keep their current values, and applies the result through Lecture_config. The plan lock
// covers the copying of trace buffers, not the file access or the replay.
FileError SaveConfigurationFile(Context& ctx, const std::filesystem::path& path) {
  return ReplaceFile(path, SauveConfig(ctx.in));
}

FileError LoadConfigurationFile(Context& ctx, const std::filesystem::path& path) {
  std::string bytes;
  if (const FileError error = ReadWholeFile(path, bytes); error != FileError::None) return error;
  Lecture_config(ctx, ParseConfiguration(SplitLines(bytes), CaptureConfiguration(ctx.in)));
  return FileError::None;
}

FileError SaveSpanFile(Context& ctx, const std::filesystem::path& path) {
  Configuration configuration;
  std::vector<double> levels;
  {
    std::scoped_lock lock(ctx.in.flags.planLock);
    configuration = CaptureConfiguration(ctx.in);
    const auto& niv = ctx.in.buffers.niv;
    // The point count is capped by the buffer, so the copy cannot run past its end.
    const std::size_t n = std::min<std::size_t>(ctx.in.plan.NbFreq, niv.size());
    levels.assign(niv.begin(), niv.begin() + static_cast<std::ptrdiff_t>(n));
  }
  return ReplaceFile(path, FormatSpanFile(configuration, levels));
}

SpanLoad LoadSpanFile(Context& ctx, const std::filesystem::path& path) {
  std::string bytes;
  if (const FileError error = ReadWholeFile(path, bytes); error != FileError::None)
    return {error, false};
  const SpanFile file =
      ParseSpanFile(bytes, CaptureConfiguration(ctx.in), static_cast<std::size_t>(kTraceCapacity));
  // Must come before the trace is filled: the point count below is taken from the plan as the
  // replay leaves it.
  Lecture_config(ctx, file.configuration);
  CallMenuCallback(ctx.ui, ctx.in.app.menu, MAINMENU_OPTIONS_MEMREF, ctx.in.app.Panel[MAIN]);

  // Read into a local array first: the acquisition draws the memory trace.
  std::scoped_lock lock(ctx.in.flags.planLock);
  auto& nivMem = ctx.in.buffers.nivMem;
  const std::size_t n = std::min<std::size_t>(ctx.in.plan.NbFreq, nivMem.size());
  // With 5001 points and 5000 levels, 5000 are copied, the last point is marked not measured and
  // complete is false. Surplus levels are ignored.
  const std::size_t given = std::min(n, file.levels.size());
  std::copy_n(file.levels.begin(), given, nivMem.begin());
  std::fill(nivMem.begin() + static_cast<std::ptrdiff_t>(given),
            nivMem.begin() + static_cast<std::ptrdiff_t>(n), kNotMeasured);
  return {FileError::None, given == n};
}

}  // namespace orv::files
