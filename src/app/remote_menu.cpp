// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/remote_menu.h"

#include <filesystem>
#include <string_view>

#include "app/remote_file_hooks.h"
#include "platform/uir/runtime.h"
#include "texts/dialog_texts.h"
#include "texts/error_texts.h"
#include "uir_constants.h"

namespace orv {
namespace {

// Switches the SCPI server on and off for a desktop program, from the command line or from a menu
// item. The parsed options stay in the menu object, so a later switch-on from the menu listens at
// the address given at launch. Both ways go through one private start and differ only in when the
// first commands may run. Starts and stops end by setting the check mark from the server's actual
// state.
remote::RemoteHooks HooksFor(Context& ctx, const RemoteOptions& o,
                             recording::RecordingSlot* recording) {
  remote::RemoteHooks hooks;
  hooks.recording = recording;
  AddFileHooks(ctx, hooks);
  // Taken once, at construction: a later change of directory does not alter it.
  hooks.workingDirectory = std::filesystem::current_path();
  hooks.filesAnywhere = o.filesAnywhere;
  // SYST:EXIT is not offered: the operator quits the desktop program.
  return hooks;
}

}  // namespace

// A repeated --scpi overrides the earlier one.
std::optional<RemoteOptions> ParseRemoteArguments(int argc, char** argv, std::string& error) {
  RemoteOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    std::optional<std::string_view> value;
    if (arg == "--scpi") {
      if (i + 1 >= argc) {
        error = "--scpi: missing [ADDR:]PORT";
        return std::nullopt;
      }
      value = argv[++i];
    } else if (arg.starts_with("--scpi=")) {
      // Drops the seven characters of "--scpi=", so "--scpi=5025" leaves "5025".
      value = arg.substr(7);
    } else if (arg == "--scpi-files-anywhere") {
      o.filesAnywhere = true;
    }
    if (!value) continue;
    const auto listen = remote::ParseListenAddress(*value);
    if (!listen) {
      error = "--scpi: '" + std::string(*value) + "' is not [ADDR:]PORT";
      return std::nullopt;
    }
    o.listen = *listen;
    o.onAtStart = true;
  }
  return o;
}

// HooksFor reads options_, not the parameter, which has been moved from by then. This relies on
// options_ being declared before remote_.
RemoteMenu::RemoteMenu(Context& ctx, RemoteOptions options, recording::RecordingSlot* recording)
    : ctx_(ctx), options_(std::move(options)), remote_(ctx, HooksFor(ctx, options_, recording)) {}

void RemoteMenu::Bind() {
  ctx_.ui.Callbacks().Bind("MenuTelecommande",
                           uir::MenuCallback([this](int, int, void*, int) { Toggle(); }));
}

void RemoteMenu::StartIfAsked() {
  if (options_.onAtStart) Start(remote::FirstCommands::WhenReady);
}

void RemoteMenu::Ready() {
  remote_.Ready();
}

void RemoteMenu::Toggle() {
  if (remote_.Running()) {
    remote_.Stop();
    ShowState();
    return;
  }
  Start(remote::FirstCommands::AtOnce);
}

void RemoteMenu::Start(remote::FirstCommands first) {
  if (const auto failure = remote_.Start(options_.listen, first)) {
    const int langue = ctx_.in.app.langue;
    ctx_.ui.MessagePopup(std::string(ui::text(ui::titre_erreur, langue)),
                         std::string(ui::text(ui::messag_telecommande, langue)) + *failure);
  }
  ShowState();
}

void RemoteMenu::Stop() {
  remote_.Stop();
  ShowState();
}

void RemoteMenu::ShowState() {
  // With no menu loaded, a start or stop still takes effect and only the mark is skipped.
  if (ctx_.in.app.menu == 0) return;
  ctx_.ui.SetMenuBarAttribute(ctx_.in.app.menu, MAINMENU_OPTIONS_REMOTECONTROL,
                              uir::MenuAttr::Checked, remote_.Running() ? 1 : 0);
}

}  // namespace orv
