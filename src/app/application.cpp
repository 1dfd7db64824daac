// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include <iostream>

#include "app/about_box.h"
#include "app/callbacks.h"
#include "app/view_menus.h"
#include "export/excel_panel.h"
#include "files/settings_store.h"
#include "link/connection.h"
#include "module/device_programming.h"
#include "platform/uir/file_helpers.h"
#include "platform/uir/runtime.h"
#include "recording/recording_slot.h"
#include "texts/main_title.h"
#include "trace/graph_cursors.h"
#include "ui/language/changement_langue.h"
#include "ui/language/libelles_panneau.h"
#include "ui/recording/record_menu.h"
#include "uir_constants.h"

namespace orv {
namespace {

// The negative handle is passed on after the message is printed, so the caller can store it and
// test it in the same way as a good one.
int LoadOrReport(Context& ctx, int resource) {
  const int handle = ctx.ui.LoadPanel(0, kResourceFile, resource);
  if (handle < 0) std::cerr << ctx.ui.LastLoadError() << '\n';
  return handle;
}

void ReleaseBuffers(Buffers& b) {
  // clear() alone keeps the capacity; shrink_to_fit() asks for the memory itself to be given back.
  for (auto* levels : {&b.niv, &b.nivMem, &b.nivMoy, &b.nivAmB, &b.nivMemAff}) {
    levels->clear();
    levels->shrink_to_fit();
  }
  for (auto* bytes : {&b.valADC, &b.valADC1, &b.buffI2C}) {
    bytes->clear();
    bytes->shrink_to_fit();
  }
}

// The FPGA start values go out again and the bridge closes, whether or not
// the module ever came up.
void PutModuleAtRest(Context& ctx) {
  if (ctx.in.module.FThandle != 0) InitFPGA(ctx);
  Close_Controller(ctx);
}

bool SettingsKeptOnExit(Context& ctx) {
  int checked = 0;
  ctx.ui.GetMenuBarAttribute(ctx.in.app.menu, MAINMENU_OPTIONS_SAVEONEXIT, uir::MenuAttr::Checked,
                             checked);
  return checked != 0;
}

void Shutdown(Context& ctx) {
  // The answer comes from a check mark in the main panel's menu bar, so it is read before MAIN is
  // discarded below.
  if (SettingsKeptOnExit(ctx)) SaveViewSettings(ctx);
  ReleaseBuffers(ctx.in.buffers);
  files::SaveAtExit(ctx);
  if (ctx.in.app.Excel == 1) Fermeture_Excel(ctx);
  auto& panels = ctx.in.app.Panel;
  if (ctx.in.settings.DetectMax != 0 && panels[PEAKS] != 0) ctx.ui.DiscardPanel(panels[PEAKS]);
  for (int resource : {EXPORT, MAIN}) {
    if (panels[resource] != 0) ctx.ui.DiscardPanel(panels[resource]);
    panels[resource] = 0;
  }
  PutModuleAtRest(ctx);
}

}  // namespace

int RunApplication(Context& ctx, const RemoteOptions& remoteOptions) {
  auto& app = ctx.in.app;
  // One recording, whether the operator or a remote client starts it.
  recording::RecordingSlot recordings(ctx.in);
  RecordMenu record(ctx, recordings);
  record.Bind();
  RemoteMenu remote(ctx, remoteOptions, &recordings);
  remote.Bind();
  app.Panel[ABOUT] = LoadOrReport(ctx, ABOUT);
  if (app.Panel[ABOUT] < 0) return app.Panel[ABOUT];
  LibellesPanneau(ctx.ui, app.Panel[ABOUT], app.langue);
  app.directory = ctx.ui.GetProjectDir().string();

  ctx.ui.SetWaitCursor(true);
  AfficheInfo(ctx);
  ctx.ui.ProcessDrawEvents();
  ctx.ui.Delay(1.0);

  app.Panel[MAIN] = LoadOrReport(ctx, MAIN);
  if (app.Panel[MAIN] < 0) return app.Panel[MAIN];
  const int main = app.Panel[MAIN];
  ResetCurseur(ctx);
  app.menu = ctx.ui.GetPanelMenuBar(main);
  app.menu2 = ctx.ui.LoadMenuBar(0, kResourceFile, SPANMENU);
  if (app.menu2 < 0) {
    std::cerr << ctx.ui.LastLoadError() << '\n';
    return app.menu2;
  }
  app.Panel[EXPORT] = LoadOrReport(ctx, EXPORT);
  if (app.Panel[EXPORT] < 0) return app.Panel[EXPORT];
  // A script can connect before any start-up notice is answered; its lines
  // wait until the module is up.
  remote.StartIfAsked();
  // An installed program directory is never written, even by root.
  const std::filesystem::path programDir = ctx.ui.GetProjectDir();
  app.rep_ini =
      files::SettingsFilePath(
          uir::IsInstalledProgramDirectory(programDir) ? std::filesystem::path() : programDir,
          app.simulatedModule)
          .string();
  files::Charge_config(ctx, app.rep_ini);
  files::LoadWebAddresses(app, std::cerr);
  Changement_langue(ctx);
  // The main panel opens in the settings' language.
  LibellesPanneau(ctx.ui, main, app.langue);
  ctx.ui.SetPanelAttribute(main, uir::PanelAttr::Title,
                           ui::mainTitle(app.simulatedModule, app.langue));

  ctx.ui.SetCtrlAttribute(main, MAIN_GRAPH, uir::ATTR_RAW_XDIVISIONS, 10);
  ctx.in.module.ComI2C = 0;
  ctx.ui.SetPanelAttribute(main, uir::ATTR_RAW_SIZABLE, 1);

  // The first commit brings the module up, or says why it cannot, while the
  // splash still stands: without a module no half-made main window shows
  // behind the message.
  if (app.OptDemar == 1) {
    files::LoadStartupConfiguration(ctx);
  } else {
    ReplayCommit(ctx, MAIN_SPAN);
  }
  ctx.ui.RemovePopup(0);
  ctx.ui.DiscardPanel(app.Panel[ABOUT]);
  app.Panel[ABOUT] = 0;
  ctx.ui.SetWaitCursor(false);

  if (ctx.in.module.ComI2C != 0) {
    ctx.ui.DisplayPanel(main);
    ctx.ui.SetActiveCtrl(main, MAIN_GRAPH);
    LoadViewSettings(ctx);
    remote.Ready();
    ctx.ui.RunUserInterface();
    remote.Stop();
    record.StopAtExit();
    Shutdown(ctx);
    return 0;
  }
  PutModuleAtRest(ctx);
  return 0;
}

}  // namespace orv
