// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/recent_files.h"

#include "platform/uir/runtime.h"
#include "texts/latin1.h"
#include "uir_constants.h"

namespace orv::files {
namespace {

// Keeps the recent list as four numbered strings and mirrors it in the File menu. Memo_fichier
// reorders the strings through PutAtHead and remakes the menu items only if something changed. An
// item's id is stored at the same index as its entry, which lets RecentPlaceOf turn a chosen item
// back into a list place.
constexpr std::size_t kPrefix = 4;  // "__1 "
constexpr std::size_t kDigit = 2;

bool Names(const std::string& entry, std::string_view path) {
  return entry.size() > kPrefix && std::string_view(entry).substr(kPrefix) == path;
}

// Entry `from` under the number of place `to`: "__" + digit + " path".
std::string Renumbered(const std::string& from, std::size_t to) {
  if (from.size() <= kPrefix) return {};
  std::string moved = from;
  moved[kDigit] = static_cast<char>('1' + to);
  return moved;
}

bool HasNumber(const std::string& entry, std::size_t place) {
  return entry.size() > kDigit && entry.starts_with("__") &&
         entry[kDigit] == static_cast<char>('1' + place);
}

}  // namespace

std::string_view RecentPath(std::string_view entry) {
  return entry.size() > kPrefix ? entry.substr(kPrefix) : std::string_view();
}

bool PutAtHead(std::array<std::string, 4>& nom, std::string_view path) {
  if (Names(nom[0], path)) return false;
  if (Names(nom[2], path)) {
    // Third place opened: A B C D becomes C A B D, the fourth untouched.
    nom[2] = Renumbered(nom[1], 2);
  } else if (!Names(nom[1], path)) {
    // Shifts from the tail up, so an entry is copied before it is overwritten. A file in fourth
    // place needs no case of its own: opening D in A B C D gives D A B C.
    if (HasNumber(nom[2], 2)) nom[3] = Renumbered(nom[2], 3);
    if (HasNumber(nom[1], 1)) nom[2] = Renumbered(nom[1], 2);
  }
  if (HasNumber(nom[0], 0)) nom[1] = Renumbered(nom[0], 1);
  nom[0] = "__1 " + std::string(path);
  return true;
}

void RebuildRecentItems(Context& ctx) {
  Application& app = ctx.in.app;
  for (int& item : app.fichierMenu) {
    if (item != 0) ctx.ui.DiscardMenuItem(app.menu, item);
    item = 0;
  }
  for (std::size_t i = 0; i < app.nom.size(); ++i) {
    // Needs a path of at least two characters; otherwise the slot stays 0, meaning no item.
    if (app.nom[i].size() <= kPrefix + 1) continue;
    // The label is screen text; the path itself stays in `nom`, byte for byte.
    const int item = ctx.ui.NewMenuItem(app.menu, MAINMENU_FILE, ui::utf8FromFileText(app.nom[i]),
                                        MAINMENU_FILE_RECENT, "MenuFichier");
    app.fichierMenu[i] = item > 0 ? item : 0;
  }
}

void Memo_fichier(Context& ctx, std::string_view path) {
  if (PutAtHead(ctx.in.app.nom, path)) RebuildRecentItems(ctx);
}

std::optional<std::size_t> RecentPlaceOf(const Application& app, int item) {
  for (std::size_t i = 0; i < app.fichierMenu.size(); ++i) {
    if (item != 0 && app.fichierMenu[i] == item) return i;
  }
  return std::nullopt;
}

}  // namespace orv::files
