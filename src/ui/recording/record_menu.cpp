// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/recording/record_menu.h"

#include <fmt/format.h>

#include <array>
#include <filesystem>

#include "platform/uir/runtime.h"
#include "recording/recording_target.h"
#include "texts/error_texts.h"
#include "texts/recording_texts.h"
#include "ui/language/libelles_panneau.h"
#include "uir_constants.h"

namespace orv {
namespace {

// Runs sweep recording from the desktop. A menu choice opens the dialog, its Start button turns
// the controls into a request for the slot, and the timer callback refreshes the indicator.
// Whether a recording runs is always asked of the slot and never kept here; ShowState carries the
// answer to the menu items, the indicator and the timer after a start, a stop or a failure.
// Panel[RECORD] is nonzero while the dialog is open.
constexpr const char* kPanelFile = "orv7300.uir";

// The Keep ring's entries, by their value (recording::Keep).
constexpr std::array<const ui::TexteLangue*, 4> kKeepEntries{
    &ui::enreg_chaque, &ui::enreg_maximum, &ui::enreg_moyenne, &ui::enreg_dernier};

std::string Text(const ui::TexteLangue& t, int langue) {
  return std::string(ui::text(t, langue));
}

// "● REC 01:02:03  12.4 MB": hours, minutes, seconds since the start.
std::string Indicator(const recording::RecordingState& s, std::int64_t nowNs, int langue) {
  // A start later than nowNs counts as 0 seconds. 3723 seconds show as 01:02:03: 3723 / 3600 is 1,
  // 3723 / 60 % 60 is 2 and 3723 % 60 is 3. Hours do not wrap at 24.
  const std::int64_t seconds = std::max<std::int64_t>(0, (nowNs - s.startedNs) / 1'000'000'000);
  return fmt::format("\u25CF {} {:02}:{:02}:{:02}  {:.1f} MB  {}",
                     ui::text(ui::enreg_voyant, langue), seconds / 3600, seconds / 60 % 60,
                     seconds % 60, static_cast<double>(s.status.bytes) / 1e6,
                     std::filesystem::path(s.target).filename().string());
}

}  // namespace

// The callbacks capture this, so the object must live as long as the run-time may call them.
void RecordMenu::Bind() {
  auto& callbacks = ctx_.ui.Callbacks();
  callbacks.Bind("MenuRecord",
                 uir::MenuCallback([this](int, int item, void*, int) { OnMenu(item); }));
  callbacks.Bind("PanelRecord",
                 uir::CtrlCallback([this](int panel, int control, int event, void*, int, int) {
                   OnDialog(panel, control, event);
                   return 0;
                 }));
  callbacks.Bind("RecordTick", uir::CtrlCallback([this](int, int, int event, void*, int, int) {
                   if (event == uir::EVENT_TIMER_TICK) Tick();
                   return 0;
                 }));
}

void RecordMenu::OnMenu(int item) {
  if (item == MAINMENU_FILE_RECORD) OpenDialog();
  if (item == MAINMENU_FILE_STOPRECORD) Stop();
}

void RecordMenu::OpenDialog() {
  // The slot is shared with remote control, so a recording started there keeps the dialog shut
  // too.
  if (ctx_.in.app.Panel[RECORD] != 0 || slot_.Now().recording) return;
  const int panel = ctx_.ui.LoadPanel(ctx_.in.app.Panel[MAIN], kPanelFile, RECORD);
  // The entry is still 0 here, so after a failed load the menu item can be chosen again.
  if (panel <= 0) return;
  ctx_.in.app.Panel[RECORD] = panel;
  const int l = Langue();
  LibellesPanneau(ctx_.ui, panel, l);
  // Empties the ring to its end and fills it in the operator's language. Each value is the index
  // in kKeepEntries, which StartFromDialog casts to recording::Keep, so array and enum must keep
  // the same order.
  ctx_.ui.DeleteListItem(panel, RECORD_KEEP, 0, -1);
  for (std::size_t k = 0; k < kKeepEntries.size(); ++k)
    ctx_.ui.InsertListItem(panel, RECORD_KEEP, -1, Text(*kKeepEntries[k], l), static_cast<int>(k));
  ctx_.ui.SetCtrlIndex(panel, RECORD_KEEP, 0);
  ctx_.ui.InstallPopup(panel);
}

void RecordMenu::CloseDialog() {
  const int panel = ctx_.in.app.Panel[RECORD];
  if (panel == 0) return;
  // This call names no panel, so the dialog must be the topmost popup.
  ctx_.ui.RemovePopup(uir::REMOVE_TOP_POPUP);
  ctx_.ui.DiscardPanel(panel);
  ctx_.in.app.Panel[RECORD] = 0;
}

void RecordMenu::OnDialog(int panel, int control, int event) {
  // Handled ahead of the commit filter because the ring also reacts to a changed value; the
  // buttons act on a commit alone.
  if (control == RECORD_KEEP && (event == uir::EVENT_COMMIT || event == uir::EVENT_VAL_CHANGED)) {
    // An interval only means something when one row stands for several sweeps.
    int keep = 0;
    ctx_.ui.GetCtrlVal(panel, RECORD_KEEP, keep);
    ctx_.ui.SetCtrlAttribute(panel, RECORD_INTERVAL, uir::CtrlAttr::Dimmed, keep == 0 ? 1 : 0);
    return;
  }
  if (event != uir::EVENT_COMMIT) return;
  if (control == RECORD_BROWSE) Browse();
  if (control == RECORD_START) StartFromDialog();
  if (control == RECORD_CANCEL) CloseDialog();
}

void RecordMenu::Browse() {
  uir::FileSelectRequest request;
  request.defaultFileSpec = "*.orvrec";
  request.fileTypeList = "*.orvrec";
  request.title = Text(ui::titre_enregistrement, Langue());
  request.mode = uir::FileSelectMode::Save;
  request.allowMakeDirectory = true;
  std::string path;
  if (ctx_.ui.FileSelectPopup(request, path) == uir::VAL_NO_FILE_SELECTED) return;
  // A name typed without an extension gets one: band becomes band.orvrec, while band.dat stays.
  if (std::filesystem::path(path).extension().empty()) path += ".orvrec";
  ctx_.ui.SetCtrlVal(ctx_.in.app.Panel[RECORD], RECORD_TARGET, path);
}

void RecordMenu::StartFromDialog() {
  const int panel = ctx_.in.app.Panel[RECORD];
  const int l = Langue();
  recording::RecordingRequest request;
  std::string target;
  ctx_.ui.GetCtrlVal(panel, RECORD_TARGET, target);
  ctx_.ui.GetCtrlVal(panel, RECORD_STATION, request.station);
  int keep = 0;
  ctx_.ui.GetCtrlVal(panel, RECORD_KEEP, keep);
  // The clamp keeps the cast within the four Keep values; 7 would become 3.
  request.keep = static_cast<recording::Keep>(std::clamp(keep, 0, 3));
  ctx_.ui.GetCtrlVal(panel, RECORD_INTERVAL, request.intervalS);
  if (target.empty()) {
    ctx_.ui.MessagePopup(Text(ui::titre_erreur, l), Text(ui::enreg_sans_cible, l));
    return;
  }
  request.targets = {target};
  ctx_.ui.SetWaitCursor(true);  // a server may take a few seconds to answer
  const std::string failure = slot_.Start(request);
  // Put back before the failure is examined, so that no message appears under a wait cursor.
  ctx_.ui.SetWaitCursor(false);
  if (!failure.empty()) {
    // The dialog stays, so the operator can mend the target.
    ctx_.ui.MessagePopup(Text(ui::titre_erreur, l),
                         Text(ui::enreg_erreur_debut, l) + "\n" + failure);
    return;
  }
  CloseDialog();
  ShowState();
}

void RecordMenu::Stop() {
  const std::string failure = slot_.Stop();
  // Shown before the message, which waits for the operator; otherwise the menu and the indicator
  // would still tell of a running recording.
  ShowState();
  if (!failure.empty()) {
    const int l = Langue();
    ctx_.ui.MessagePopup(Text(ui::titre_erreur, l),
                         Text(ui::enreg_erreur_arret, l) + "\n" + failure);
  }
}

void RecordMenu::StopAtExit() {
  if (slot_.Now().recording) Stop();
}

void RecordMenu::Tick() {
  // A failure comes first, as the recording has then ended on its own. ShowState calls Tick back
  // only while the slot reports a recording.
  if (auto failure = slot_.TakeFailure()) {
    ShowState();
    const int l = Langue();
    ctx_.ui.MessagePopup(Text(ui::titre_erreur, l),
                         Text(ui::enreg_erreur_arret, l) + "\n" + *failure);
    return;
  }
  const recording::RecordingState s = slot_.Now();
  if (s.recording)
    ctx_.ui.SetCtrlVal(ctx_.in.app.Panel[MAIN], MAIN_RECORDING,
                       Indicator(s, recording::NowNs(), Langue()));
}

void RecordMenu::ShowState() {
  const bool on = slot_.Now().recording;
  const int main = ctx_.in.app.Panel[MAIN];
  // The menu bar and the main panel are each skipped while their handle is 0. Exactly one of the
  // two items is dimmed at a time.
  if (ctx_.in.app.menu != 0) {
    ctx_.ui.SetMenuBarAttribute(ctx_.in.app.menu, MAINMENU_FILE_RECORD, uir::MenuAttr::Dimmed,
                                on ? 1 : 0);
    ctx_.ui.SetMenuBarAttribute(ctx_.in.app.menu, MAINMENU_FILE_STOPRECORD, uir::MenuAttr::Dimmed,
                                on ? 0 : 1);
  }
  if (main == 0) return;
  ctx_.ui.SetCtrlAttribute(main, MAIN_RECORDTIMER, uir::CtrlAttr::Enabled, on ? 1 : 0);
  ctx_.ui.SetCtrlAttribute(main, MAIN_RECORDING, uir::CtrlAttr::Visible, on ? 1 : 0);
  // Fills the indicator at once instead of leaving the old text until the first timer tick.
  if (on) Tick();
}

}  // namespace orv
