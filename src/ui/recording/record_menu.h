// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Recording in the desktop: File > Record sweeps opens the Record dialog
// (a file or a postgresql:// URI, the station, what to keep), File > Stop
// recording ends it, and the main panel shows a red indicator with the
// elapsed time and the size while it runs. A recording that stops on its
// own (a full disk) is said in a message; the instrument sweeps on.

#include "recording/recording_slot.h"
#include "state/context.h"

namespace orv {

class RecordMenu {
 public:
  // `slot` is the program's one recording, shared with remote control.
  RecordMenu(Context& ctx, recording::RecordingSlot& slot) : ctx_(ctx), slot_(slot) {}

  // Binds MenuRecord, PanelRecord and RecordTick.
  void Bind();

  // The menu items: the dialog, or the end of the recording.
  void OnMenu(int item);
  // The dialog's buttons.
  void OnDialog(int panel, int control, int event);
  // The indicator's timer: elapsed time and size, or the failure said.
  void Tick();
  // Quitting: the recording closed, a failure said.
  void StopAtExit();

 private:
  void OpenDialog();
  void CloseDialog();
  void Browse();
  void StartFromDialog();
  void Stop();
  // Menu items, indicator and its timer as the slot stands.
  void ShowState();
  int Langue() const { return ctx_.in.app.langue; }

  Context& ctx_;
  recording::RecordingSlot& slot_;
};

}  // namespace orv
