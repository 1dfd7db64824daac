// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four files opened last, most recent first, offered again as numbered
// items of the File menu. An entry is "__1 " .. "__4 " followed by the path
// (the two underscores make the digit the item's access key); "" is none.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "state/context.h"

namespace orv::files {

// Puts `path` at the head of the list: a file already listed moves to the
// head and the others keep their order; the fourth falls off when a new one
// arrives. Names are compared exactly (Linux names differ by case). Returns
// false when `path` already heads the list and nothing changed.
bool PutAtHead(std::array<std::string, 4>& nom, std::string_view path);

// The path of an entry, past its "__n " prefix.
std::string_view RecentPath(std::string_view entry);

// Memo_fichier: the list and the File menu's items after `path` was opened.
// UI thread only.
void Memo_fichier(Context& ctx, std::string_view path);

// Discards the recent items the menu holds and makes one item per entry
// before MAINMENU_FILE_RECENT, with MenuFichier as its callback.
void RebuildRecentItems(Context& ctx);

// The list place of a recent item, if `item` is one.
std::optional<std::size_t> RecentPlaceOf(const Application& app, int item);

}  // namespace orv::files
