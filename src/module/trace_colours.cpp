// SPDX-License-Identifier: GPL-3.0-or-later
#include "module/trace_colours.h"

#include "platform/uir/attributes.h"
#include "platform/uir/runtime.h"
#include "uir_constants.h"

namespace orv {

// Copies the four trace colours from the display state to controls on the main panel, so that each
// readout matches its trace or cursor. The array order is fixed: live trace, memory trace, cursor
// 2, cursor 3.
void AppliqueCouleurs(Context& ctx) {
  const int main = ctx.in.app.Panel[MAIN];
  const std::array<int, 4>& colour = ctx.in.display.colorTrace;
  const int live = colour[0], memory = colour[1], cursor2 = colour[2], cursor3 = colour[3];
  uir::Runtime& ui = ctx.ui;
  ui.SetCtrlAttribute(main, MAIN_MEMMODE, uir::CtrlAttr::TextColor, memory);
  ui.SetCtrlAttribute(main, MAIN_MEMOFFSET, uir::ATTR_RAW_COLOR, memory);
  // This switch takes two colours: live when off, memory when on.
  ui.SetCtrlAttribute(main, MAIN_CURSOR1TRACE, uir::ATTR_RAW_OFF_COLOR, live);
  ui.SetCtrlAttribute(main, MAIN_CURSOR1TRACE, uir::ATTR_RAW_ON_COLOR, memory);
  ui.SetCtrlAttribute(main, MAIN_CURSOR2FREQ, uir::CtrlAttr::TextColor, cursor2);
  ui.SetCtrlAttribute(main, MAIN_CURSOR2LEVEL, uir::CtrlAttr::TextColor, cursor2);
  ui.SetCtrlAttribute(main, MAIN_CURSOR3FREQ, uir::CtrlAttr::TextColor, cursor3);
  ui.SetCtrlAttribute(main, MAIN_CURSOR3LEVEL, uir::CtrlAttr::TextColor, cursor3);
}

}  // namespace orv
