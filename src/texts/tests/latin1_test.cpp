// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/latin1.h"

#include <gtest/gtest.h>

#include <string>

#include "texts/fixed_texts.h"

namespace ui {
namespace {

struct Conversion {
  std::string from;
  std::string to;
};

TEST(Latin1, ScreenTextToFileBytes) {
  const Conversion cases[] = {
      {"", ""},
      {"Peak 12kHz\r\n", "Peak 12kHz\r\n"},
      {"dBµV", "dB\xB5V"},
      {"Zurück ÿ",
       "Zur\xFC"
       "ck \xFF"},
      {"5 €", "5 ?"},               // outside Latin-1, three bytes
      {"\xF0\x9F\x98\x80!", "?!"},  // outside the BMP, four bytes
      {"a\xB5z", "a?z"},            // stray continuation byte
      {"end\xC3", "end?"},          // truncated sequence
      {"\xC0\xAF", "??"},           // overlong form
      {"\xED\xA0\x80", "???"},      // surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(latin1FromUtf8(c.from), c.to) << c.from;
}

TEST(Latin1, FileBytesToScreenText) {
  const Conversion cases[] = {
      {"", ""},
      {"dB\xB5V\r\n", "dBµV\r\n"},  // as the program writes it
      {"dBµV", "dBµV"},             // as a UTF-8 editor saves it
      {"\xB5 / µ", "µ / µ"},        // both in one line
      {"Zur\xFC"
       "ck",
       "Zurück"},
      {"\xC3", "Ã"},  // a lone lead byte is a Latin-1 letter
  };
  for (const auto& c : cases) EXPECT_EQ(utf8FromFileText(c.from), c.to) << c.from;
}

TEST(Latin1, MicroSignIsOneByteInFiles) {
  const std::string written = latin1FromUtf8(UnitdB[1]);
  EXPECT_EQ(written, "dB\xB5V");
  EXPECT_EQ(utf8FromFileText(written), UnitdB[1]);
}

TEST(Latin1, EveryByteSurvivesReadThenWrite) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(latin1FromUtf8(utf8FromFileText(byte)), byte) << b;
  }
}

}  // namespace
}  // namespace ui
