// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Screen texts are UTF-8; the files the program writes and reads carry the
// same texts as single-byte Latin-1 (the micro sign of "dBµV" is the byte
// 0xB5), so files move unchanged between installations.

#include <string>
#include <string_view>

namespace ui {

// UTF-8 screen text to file bytes. A character outside Latin-1, or a byte
// that is not part of valid UTF-8, becomes '?': one byte per character keeps
// column widths and never produces a byte the reader would misread.
std::string latin1FromUtf8(std::string_view utf8);

// File bytes to UTF-8 screen text. Accepts Latin-1 (what the program writes)
// and UTF-8 (what an editor may have saved): each valid UTF-8 sequence is
// kept, every other byte is read as its Latin-1 character.
std::string utf8FromFileText(std::string_view bytes);

}  // namespace ui
