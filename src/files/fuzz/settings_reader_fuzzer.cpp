// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file reader: any bytes give values in range (language,
// window, flags, colours, style, recent entries), and a complete file
// written back reads back the same.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/formats/settings_text.h"
#include "files/formats/text_lines.h"
#include "files/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orv::files;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const SettingsRead read = ParseSettings(bytes, SettingsValues{});
  const SettingsValues& v = read.values;
  ORV_FUZZ_CHECK(v.saveOnExit == 0 || v.saveOnExit == 1);
  ORV_FUZZ_CHECK(v.OptDemar == 0 || v.OptDemar == 1);
  ORV_FUZZ_CHECK(v.styleTrace >= 0 && v.styleTrace <= 6);
  for (int colour : v.colorTrace) ORV_FUZZ_CHECK(colour >= 0 && colour <= 0xFFFFFF);
  ORV_FUZZ_CHECK(v.langue >= 0 && v.langue <= 4);
  ORV_FUZZ_CHECK(v.rep[2] >= 220 && v.rep[3] >= 240);
  for (int pixels : v.rep) ORV_FUZZ_CHECK(pixels >= -20000 && pixels <= 20000);
  ORV_FUZZ_CHECK(v.rep[4] >= 0 && v.rep[4] <= 2);
  ORV_FUZZ_CHECK(v.repExcel.size() <= kMaxPathBytes);
  for (std::size_t i = 0; i < v.nom.size(); ++i)
    ORV_FUZZ_CHECK(v.nom[i].empty() ||
                   (IsRecentEntry(v.nom[i], i) && v.nom[i].size() <= kMaxPathBytes));
  if (read.complete) {
    SettingsValues written = v;
    written.saveOnExit = 1;  // what the writer always puts in line 1
    const SettingsRead back =
        ParseSettings(FormatSettingsLines(written) + FormatRecentLines(written.nom), {});
    ORV_FUZZ_CHECK(back.complete && back.values == written);
    // An exit with saving off puts the recent entries where the next start
    // reads them, whatever stray lines the file holds before its marker.
    const std::array<std::string, 4> changed{"__1 /n.cfg", "", "__3 /m.spn", ""};
    ORV_FUZZ_CHECK(ParseSettings(WithSavingOff(bytes, v.OptDemar, changed), {}).values.nom ==
                   changed);
  }
  return 0;
}
