// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/uir/attributes.h"

namespace uir {

// Maps raw attribute numbers onto the enums, with separate lookups for panels and controls: 550
// gives CtrlAttr::Color from the control lookup but nullopt from the panel one, as does a number
// neither knows.
std::optional<PanelAttr> PanelAttrFromRaw(int raw) {
  if (raw == ATTR_RAW_SIZABLE) return PanelAttr::Sizable;
  return std::nullopt;
}

std::optional<CtrlAttr> CtrlAttrFromRaw(int raw) {
  switch (raw) {
    case ATTR_RAW_XDIVISIONS:
      return CtrlAttr::XDivisions;
    case ATTR_RAW_DRAG_LIMIT:
      return CtrlAttr::DragLimit;
    case ATTR_RAW_COLOR:
      return CtrlAttr::Color;
    case ATTR_RAW_ON_COLOR:
      return CtrlAttr::OnColor;
    case ATTR_RAW_OFF_COLOR:
      return CtrlAttr::OffColor;
    default:
      return std::nullopt;
  }
}

}  // namespace uir
