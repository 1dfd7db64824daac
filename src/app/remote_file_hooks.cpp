// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/remote_file_hooks.h"

#include <string>

#include "files/file_commands.h"

namespace orv {
namespace {

// Connects the remote control's file and picture commands to the files layer and the image writer.
// Each hook answers with a text: empty means success, anything else is the reason for the failure.
// The hooks hold the Context by reference, so it must outlive them.
std::string Reason(files::FileError error) {
  switch (error) {
    case files::FileError::None:
      return {};
    case files::FileError::CannotOpen:
      return "cannot open the file";
    case files::FileError::CannotWrite:
      return "cannot write the file; the previous file is kept";
  }
  return "file error";
}

}  // namespace

void AddFileHooks(Context& ctx, remote::RemoteHooks& hooks) {
  hooks.saveConfig = [&ctx](const std::filesystem::path& path) {
    return Reason(files::SaveConfigurationFile(ctx, path));
  };
  hooks.loadConfig = [&ctx](const std::filesystem::path& path) {
    return Reason(files::LoadConfigurationFile(ctx, path));
  };
  hooks.saveSpan = [&ctx](const std::filesystem::path& path) {
    return Reason(files::SaveSpanFile(ctx, path));
  };
  if (hooks.saveImage) return;
  hooks.saveImage = [&ctx](const std::filesystem::path& path) -> std::string {
    // Looked up at each call, so a writer installed after the hooks is still found.
    const auto& write = ctx.in.views.frontEnd.writeImage;
    if (!write) return "image export needs the desktop";
    std::string error;
    if (write(path.string(), error)) return {};
    // A failure without a text gets a general one, since an empty answer would read as success.
    return error.empty() ? "the image could not be written" : error;
  };
}

}  // namespace orv
