// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Remote control in the desktop programs: the Options menu item that
// switches the SCPI server on and off (its check mark shows it) and the
// --scpi [ADDR:]PORT option that switches it on at start.

#include <optional>
#include <string>

#include "remote/instrument/remote_control.h"
#include "remote/server/server_options.h"
#include "state/context.h"

namespace orv {

struct RemoteOptions {
  remote::ServerOptions listen;  // where the server listens when switched on
  bool onAtStart = false;        // --scpi was given
  // File commands may name places outside the working directory
  // (--scpi-files-anywhere).
  bool filesAnywhere = false;
};

// Reads --scpi [ADDR:]PORT (or --scpi=...) and --scpi-files-anywhere from a
// desktop program's arguments, ignoring the toolkit's own. Nothing, with the
// reason in `error`, when a value is malformed.
std::optional<RemoteOptions> ParseRemoteArguments(int argc, char** argv, std::string& error);

class RemoteMenu {
 public:
  // `recording`: the program's recording, for MMEM:STOR:REC (null: none).
  RemoteMenu(Context& ctx, RemoteOptions options, recording::RecordingSlot* recording = nullptr);

  // Binds the menu item's callback.
  void Bind();
  // Early in start-up: on when --scpi asked for it; lines wait until Ready.
  void StartIfAsked();
  // Start-up is over: the lines of clients that connected early run.
  void Ready();
  // The menu item: on or off. A server that cannot listen says why.
  void Toggle();
  // Before the panels go.
  void Stop();
  bool Running() const { return remote_.Running(); }

 private:
  void Start(remote::FirstCommands first);
  void ShowState();

  Context& ctx_;
  RemoteOptions options_;
  remote::RemoteControl remote_;
};

}  // namespace orv
