// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the desktop adds to the application beyond the run-time's panels:
// the waterfall window and the picture writer, hooked into the procedures
// for as long as this object lives.

#include "platform/qt/waterfall_host.h"
#include "state/context.h"

namespace qtview {
class QtFrontEnd;
}

namespace orv {

class DesktopLinks {
 public:
  DesktopLinks(Context& ctx, qtview::QtFrontEnd& frontEnd);
  ~DesktopLinks();
  DesktopLinks(const DesktopLinks&) = delete;
  DesktopLinks& operator=(const DesktopLinks&) = delete;

 private:
  Context& ctx_;
  qtview::WaterfallHost waterfall_;
};

}  // namespace orv
