// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about_box.h"

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "app/web_pages.h"
#include "platform/uir/format.h"
#include "platform/uir/runtime.h"
#include "texts/main_title.h"
#include "uir_constants.h"

namespace orv {
namespace {

// Fills the about panel, shows it and answers the clicks on it. AfficheInfo writes to the handle
// found in Panel[ABOUT], so the panel has to be loaded and stored there first. Presentation undoes
// this on ABOUT_OK: popup removed, panel discarded, handle back to 0.
constexpr const char* kProductName = "ORV7300";
constexpr const char* kVersion = "Version 1.4";

// The program file's own date, not the build's or today's.
std::string ProgramFileDate() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  struct stat info {};
  // A failed link read, stat or time conversion gives an empty string, so the date field is blank
  // rather than wrong.
  if (error || ::stat(exe.c_str(), &info) != 0) return "";
  std::tm local{};
  if (::localtime_r(&info.st_mtime, &local) == nullptr) return "";
  // tm_mon counts from 0 and tm_year from 1900: 2 and 124 print as 03 and 2024.
  return uir::Fmt("%i[w2p0]/%i[w2p0]/%i", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
}

}  // namespace

void AfficheInfo(Context& ctx) {
  const int about = ctx.in.app.Panel[ABOUT];
  std::string version = uir::Fmt("%s %s", kProductName, kVersion);
  if (ctx.in.app.simulatedModule)
    version.append(ui::text(ui::marque_simulation, ctx.in.app.langue));
  ctx.ui.SetCtrlVal(about, ABOUT_VERSION, version);
  ctx.ui.SetCtrlVal(about, ABOUT_DATE, ProgramFileDate());
  ctx.ui.InstallPopup(about);
}

int Presentation(Context& ctx, int panel, int control, int event, void*, int, int) {
  if (event != uir::EVENT_LEFT_CLICK) return 0;
  if (control == ABOUT_OK) {
    ctx.ui.RemovePopup(0);
    ctx.ui.DiscardPanel(panel);
    ctx.in.app.Panel[ABOUT] = 0;
  } else if (control == ABOUT_WEBLINK) {
    OpenWebPage(ctx, ctx.in.app.web.homePage);  // the box stays open
  }
  return 0;
}

}  // namespace orv
