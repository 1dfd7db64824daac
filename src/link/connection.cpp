// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/connection.h"

#include <array>
#include <iostream>
#include <string>

#include "link/eeprom.h"
#include "platform/bridge/description_list.h"
#include "platform/bridge/driver.h"
#include "platform/uir/runtime.h"
#include "texts/error_texts.h"

namespace orv {
namespace {

constexpr const char* kBridgeChannel = "Dual RS232 A";
constexpr std::uint8_t kSignature = 0x55;

using Description = std::array<char, bridge::kDescriptionBytes>;

void ShowText(Context& ctx, const ui::TexteLangue& message) {
  const int langue = ctx.in.app.langue;
  ctx.ui.MessagePopup(std::string(ui::text(ui::titre_erreur, langue)),
                      std::string(ui::text(message, langue)));
}

void ShowError(Context& ctx, ui::LigneErreur row) {
  ShowText(ctx, ui::erreur[row]);
}

// A channel that would not open: in use by another program, gone, or refused
// to this user. Only the last has a cure the operator can apply here, so it
// also goes to stderr for whoever started the program from a terminal.
void ShowOpenFailure(Context& ctx) {
  if (!ctx.ft.accessDenied()) {
    ShowError(ctx, ui::ErreurConnexionUsb);
    return;
  }
  std::cerr << "orv7300: " << ui::text(ui::acces_usb_refuse, ui::langueAnglais) << '\n';
  ShowText(ctx, ui::acces_usb_refuse);
}

// No channel to open: the connection message, and on a USB bridge what the
// bus showed (nothing there, or a bridge this user may not ask), also on
// stderr for whoever started the program from a terminal.
void ShowNoChannel(Context& ctx) {
  const bridge::Driver::Listing seen = ctx.ft.lastListing();
  const ui::TexteLangue* why = seen == bridge::Driver::Listing::NoDevice     ? &ui::pont_absent
                               : seen == bridge::Driver::Listing::Unreadable ? &ui::acces_usb_refuse
                                                                             : nullptr;
  if (why == nullptr) {
    ShowError(ctx, ui::ErreurConnexionUsb);
    return;
  }
  std::cerr << "orv7300: " << ui::text(*why, ui::langueAnglais) << '\n';
  const int langue = ctx.in.app.langue;
  ctx.ui.MessagePopup(std::string(ui::text(ui::titre_erreur, langue)),
                      std::string(ui::messageErreur(ui::ErreurConnexionUsb, langue)) + "\n\n" +
                          std::string(ui::text(*why, langue)));
}

// The first listed channel whose description contains the bridge channel's
// name; false when the listing fails or none does.
bool FindChannel(Context& ctx, Description& chosen) {
  std::array<Description, bridge::kMaxListedChannels> descriptions{};
  std::array<char*, bridge::kMaxListedChannels> list;
  for (std::size_t i = 0; i < list.size(); ++i) list[i] = descriptions[i].data();
  std::uint32_t count = 0;
  if (ctx.ft.listDevices(list, count, bridge::FT_LIST_ALL | bridge::FT_OPEN_BY_DESCRIPTION) !=
      bridge::FT_OK) {
    return false;
  }
  for (const Description& d : descriptions) {
    if (bridge::descriptionText(d.data()).find(kBridgeChannel) != std::string::npos) {
      chosen = d;
      return true;
    }
  }
  return false;
}

// False when the channel would not open.
bool OpenInMpsseMode(Context& ctx, const Description& description) {
  ModuleData& m = ctx.in.module;
  bridge::Handle handle = 0;
  if (ctx.ft.openEx(description.data(), bridge::FT_OPEN_BY_DESCRIPTION, handle) != bridge::FT_OK) {
    return false;
  }
  m.FThandle = handle;
  ctx.ft.setLatencyTimer(m.FThandle, 2);
  ctx.ft.setTimeouts(m.FThandle, 5000, 2000);
  ctx.ft.setBitMode(m.FThandle, 0x00, bridge::FT_BITMODE_RESET);
  ctx.ft.setBitMode(m.FThandle, 0x00, bridge::FT_BITMODE_MPSSE);
  // Bus idle with both lines driven high, upper lines high, divisor 15
  // (375 kHz), no loopback.
  constexpr std::array<std::uint8_t, 10> kSetup{0x80, 0x03, 0x03, 0x82, 0x0F,
                                                0x0F, 0x86, 0x0F, 0x00, 0x85};
  std::uint32_t written = 0;
  ctx.ft.write(m.FThandle, kSetup, written);
  return true;
}

bool CheckModule(Context& ctx) {
  if (LectureE2prom(ctx, 0) != kSignature && LectureE2prom(ctx, 0) != kSignature) {
    ShowError(ctx, ui::ErreurAlimentation);
    return false;
  }
  ModuleData& m = ctx.in.module;
  m.Identity = LectureE2prom(ctx, 1);
  if (m.Identity < 1 || m.Identity > 3) {
    ShowError(ctx, ui::ErreurAlimentation);
    m.Identity = 2;
  }
  return true;
}

}  // namespace

bool ConnecteModule(Context& ctx) {
  if (ctx.in.module.FThandle != 0) Close_Controller(ctx);
  Description description{};
  if (!FindChannel(ctx, description)) {
    ShowNoChannel(ctx);
    return false;
  }
  if (!OpenInMpsseMode(ctx, description)) {
    ShowOpenFailure(ctx);
    return false;
  }
  return CheckModule(ctx);
}

void Close_Controller(Context& ctx) {
  ctx.ft.close(ctx.in.module.FThandle);
  ctx.in.module.FThandle = 0;
}

}  // namespace orv
