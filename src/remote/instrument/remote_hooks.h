// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program around the server offers it beyond the instrument:
// image export, ending the program, file access. Each is empty when the
// program has none; the command then answers an execution error.

#include <filesystem>
#include <functional>
#include <string>

namespace orv::recording {
class RecordingSlot;
}

namespace orv::remote {

// Returns an empty string on success, else why it failed. UI thread.
using FileAction = std::function<std::string(const std::filesystem::path&)>;

struct RemoteHooks {
  FileAction saveImage;        // HCOP: the main window as an image file
  FileAction saveConfig;       // MMEM:STOR:STAT
  FileAction loadConfig;       // MMEM:LOAD:STAT
  FileAction saveSpan;         // MMEM:STOR:TRAC
  std::function<void()> exit;  // SYST:EXIT: end the program cleanly
  recording::RecordingSlot* recording = nullptr;  // MMEM:STOR:REC: the program's recording
  // File names are taken relative to this directory and must stay inside
  // it unless `filesAnywhere` (the operator's --scpi-files-anywhere).
  std::filesystem::path workingDirectory;
  bool filesAnywhere = false;
};

}  // namespace orv::remote
