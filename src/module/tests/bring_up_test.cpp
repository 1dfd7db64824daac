// SPDX-License-Identifier: GPL-3.0-or-later
#include "module/bring_up.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "module/calibration.h"
#include "module/chip_addresses.h"
#include "module/sram_stream.h"
#include "module/start_values.h"
#include "module/tests/module_fixture.h"

namespace orv {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Lines = std::vector<std::string>;

// Runs bring-up against a simulated module and checks what reached the bus, what state was left in
// the instrument and what the operator was told. Expected bus traffic is built as text lines and
// compared in full, so a missing, extra or reordered frame fails. Traffic() returns only what was
// recorded since its last call, so the place of each call decides which phase a check sees.
// BringUp starts at InitModule on a channel that is already open; WholeBringUp starts at
// Init_Controller and also captures the bridge calls.
const char* const kPowerSupplyMessage =
    "Problem with the analyzer's power supply. Check that the device is plugged in to the mains "
    "power supply.";

// The chip frames of a bring-up, after the calibration page reads.
Lines ProgrammingFrames(const std::string& pll3, std::uint8_t e50, std::uint8_t e51) {
  // The order is part of the expectation: FPGA registers, the three synthesisers, the converters,
  // the potentiometers, the expander, then the SRAM load. The synthesiser frames carry their
  // dividers, for example 3D 86 is 15750 and 0A 53 is 2643. Only the third synthesiser's frame and
  // the two potentiometer bytes vary between tests.
  Lines lines{"B2 F0",
              "B0 4C",
              "B4 02",
              "B6 00",
              "B2 70",
              "C0 3D 86 95 00",
              "C6 7B D0 EF 80",
              pll3,
              "C8 AA 01",
              "90 00",
              "A0 00 32",
              "A1 read 1",
              fmt::format("58 00 {:02X}", e50),
              "A0 00 33",
              "A1 read 1",
              fmt::format("5A 00 {:02X}", e51),
              "40 06 FF FF",
              "40 06 00 00",
              "B4 42"};
  // One zero word per table entry, because the tuning table is cleared before it is loaded.
  lines.insert(lines.end(), 1024, "40 02 00 00");
  lines.insert(lines.end(), {"B4 02", "40 06 FF FF"});
  return lines;
}

// Takes a by value, so the caller's list stays unchanged and can be used again.
Lines Concat(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The Spy hook runs in the middle of InitModule and splits the traffic in two: it takes the lines
// recorded before the redraw, and the test's next Traffic() call gets those sent after it. The
// hook captures this, so it must not outlive the fixture.
class BringUp : public test::ModuleFixture {
 protected:
  explicit BringUp(std::uint8_t identity = 2) : test::ModuleFixture(identity) {}

  // Expected bytes are read back from the simulated memory, so the tests do not depend on the
  // values it was built with.
  std::uint8_t Eeprom(std::size_t address) { return module.eeprom().at(address); }

  // Redraw hook that notes what bring-up had done by the time it ran.
  MajGraphe Spy() {
    return [this](Context& c) {
      ++graphRedraws;
      trafficBeforeRedraw = Traffic();
      iRefdBAtRedraw = c.in.settings.iRefdB;
    };
  }

  int graphRedraws = 0;
  Lines trafficBeforeRedraw;
  int iRefdBAtRedraw = 0;
};

// Starts from stale state that differs from the start values, so a field that bring-up forgot to
// set would keep its old value and fail below.
TEST_F(BringUp, SetsTablesAndStartValuesThenProgramsEveryChipInOrder) {
  OpenChannel(2);
  LoadMain();
  // Four distinct colours, so a control that took another trace's colour shows.
  in.display.colorTrace = {0x112233, 0x445566, 0x778899, 0xAABBCC};
  // Values an earlier life of the program could have left.
  in.settings.iRefdB = 0x28;
  in.settings.nbMaxAff = 9;
  in.settings.EchelledB = 2;
  in.settings.RunStop = 1;
  in.flags.RAZMoy = 0;
  in.flags.CalibTemp = 0;
  in.flags.RunQPeak = 0;
  in.display.indexCurs[1] = 3;
  in.display.FixCurs = {1, 0, 1, 1};
  in.module.iPLL1 = 1;
  // A table that was not cleared would be loaded as 40 02 4D 00 (77 is 0x4D) instead of zero
  // words.
  in.module.tabCalib.fill(77);

  ASSERT_EQ(InitModule(ctx, Spy()), 1);
  EXPECT_EQ(in.module.ComI2C, 1);

  // The graph follows the start values before any chip is programmed.
  EXPECT_EQ(graphRedraws, 1);
  EXPECT_EQ(iRefdBAtRedraw, 72);
  // Only the calibration page has been read at this point, so an unusable page can still be
  // refused before the display or a chip is touched.
  EXPECT_THAT(trafficBeforeRedraw, ElementsAre("A0 00 00", "A1 read 32"));
  // The hook has already taken the page read, so this call returns the programming frames alone.
  EXPECT_THAT(Traffic(),
              ElementsAreArray(ProgrammingFrames("C4 0A 53 84 40", Eeprom(50), Eeprom(51))));
  EXPECT_TRUE(Messages().empty());

  EXPECT_EQ(in.module.AddrFPGA, kAddrFPGA);
  EXPECT_EQ(in.module.AddrPLL, kAddrPLL);
  EXPECT_EQ(in.module.MotFPGA, kMotFPGADepart);
  // Each filter row is eight bytes and the first starts at byte 2, so filter 2, code 7 comes from
  // byte 2 + 16 + 7 = 25.
  for (int r = 0; r < 3; ++r)
    for (int i = 0; i < 8; ++i) EXPECT_EQ(in.module.Cal[r].code[i], Eeprom(2 + 8 * r + i));
  // Identity 2 keeps the built-in shifts; the traffic above holds no read of page 32.
  EXPECT_EQ(in.module.DecalRapid, kDefaultDecalRapid);

  const Settings& s = in.settings;
  EXPECT_EQ(s.dB, 0);
  EXPECT_EQ(s.EchelledB, 1);
  EXPECT_EQ(s.iRefdB, 72);
  EXPECT_EQ(s.RefdB, 0.0);
  EXPECT_EQ(s.RunStop, 0);
  EXPECT_EQ(s.nbMaxAff, 5);
  EXPECT_EQ(in.flags.ScanEnCours, 0);
  EXPECT_EQ(in.flags.RunQPeak, 1);
  EXPECT_EQ(in.flags.CalibTemp, 1);
  EXPECT_EQ(in.flags.RAZMoy, 1);
  EXPECT_EQ(in.flags.Calib, 0);
  EXPECT_EQ(in.flags.NewTrace, 0);
  EXPECT_EQ(in.module.iPLL1, 0);
  EXPECT_EQ(in.display.indexCurs[1], 500);
  EXPECT_EQ(in.display.FixCurs, (std::array<int, 4>{0, 1, 0, 0}));

  for (const auto* levels :
       {&in.buffers.nivMem, &in.buffers.nivMoy, &in.buffers.nivAmB, &in.buffers.nivMemAff})
    EXPECT_EQ(*levels, std::vector<double>(kTraceCapacity, 0.0));
  // No sweep yet: the live trace is empty, as after a new plan.
  EXPECT_EQ(in.buffers.niv, std::vector<double>(kTraceCapacity, kEmptyLevel));
  EXPECT_EQ(in.buffers.valADC.size(), std::size_t(kTraceCapacity));
  EXPECT_EQ(in.buffers.valADC1.size(), std::size_t(kTraceCapacity));
  EXPECT_EQ(in.buffers.buffI2C.size(), kSweepStreamBytes);
  EXPECT_EQ(in.module.tabCalib, (std::array<std::uint16_t, 1024>{}));

  const int main = in.app.Panel[MAIN];
  auto colour = [&](int control, uir::CtrlAttr attr) {
    // Starts at -1, which is none of the expected colours, so an attribute that was not written
    // fails the comparison as well.
    int value = -1;
    EXPECT_EQ(ui.GetCtrlAttribute(main, control, attr, value), 0);
    return value;
  };
  // Colour 1 goes to the memory controls and to the on state of the cursor 1 switch, colour 0 to
  // its off state, and colours 2 and 3 to cursors 2 and 3.
  EXPECT_EQ(colour(MAIN_MEMMODE, uir::CtrlAttr::TextColor), 0x445566);
  EXPECT_EQ(colour(MAIN_MEMOFFSET, uir::CtrlAttr::Color), 0x445566);
  EXPECT_EQ(colour(MAIN_CURSOR1TRACE, uir::CtrlAttr::OffColor), 0x112233);
  EXPECT_EQ(colour(MAIN_CURSOR1TRACE, uir::CtrlAttr::OnColor), 0x445566);
  EXPECT_EQ(colour(MAIN_CURSOR2FREQ, uir::CtrlAttr::TextColor), 0x778899);
  EXPECT_EQ(colour(MAIN_CURSOR2LEVEL, uir::CtrlAttr::TextColor), 0x778899);
  EXPECT_EQ(colour(MAIN_CURSOR3FREQ, uir::CtrlAttr::TextColor), 0xAABBCC);
  EXPECT_EQ(colour(MAIN_CURSOR3LEVEL, uir::CtrlAttr::TextColor), 0xAABBCC);
}

// The shift bytes are stored for all three cases, but only identity 3 reads the second page
// (address 0x20) and uses them. Identities 1 and 2 must give the default shifts in spite of them.
// Identity 1 alone has its own last two bytes for the third synthesiser.
TEST_F(BringUp, IdentityChoosesFastSweepShiftsAndThirdSynthesiserBytes) {
  struct Case {
    int identity;
    Lines pageReads;
    std::string pll3;
    std::array<int, 6> decalRapid;
  };
  const Case cases[] = {
      {1, {"A0 00 00", "A1 read 32"}, "C4 0A 53 CE 00", {5, 3, 2, 3, 2, 0}},
      {2, {"A0 00 00", "A1 read 32"}, "C4 0A 53 84 40", {5, 3, 2, 3, 2, 0}},
      {3,
       {"A0 00 00", "A1 read 32", "A0 00 20", "A1 read 32"},
       "C4 0A 53 84 40",
       {-5, 3, 0, -1, 2, 0}},
  };
  // Signed bytes: 0xFB is -5 and 0xFF is -1. Five are stored, and the sixth shift is expected to
  // be 0.
  const std::uint8_t shifts[] = {0xFB, 0x03, 0x00, 0xFF, 0x02};
  module.eeprom().load(shifts, 32);
  OpenChannel(2);
  for (const Case& c : cases) {
    // A new instrument per case keeps one case's results out of the next; only the open bridge
    // handle is carried over.
    Instrument fresh;
    Context freshCtx{fresh, ui, driver};
    fresh.module.FThandle = in.module.FThandle;
    fresh.module.Identity = c.identity;
    // The result is dropped on purpose: the call moves the read position past earlier traffic, so
    // the comparison below starts at this case's first frame.
    Traffic();
    ASSERT_EQ(InitModule(freshCtx, nullptr), 1) << "identity " << c.identity;
    EXPECT_THAT(Traffic(), ElementsAreArray(Concat(
                               c.pageReads, ProgrammingFrames(c.pll3, Eeprom(50), Eeprom(51)))))
        << "identity " << c.identity;
    EXPECT_EQ(fresh.module.DecalRapid, c.decalRapid) << "identity " << c.identity;
  }
}

// Two equal codes make a segment of zero width, whose slope would divide by zero. The page is
// repaired instead, and the module comes up without a message.
TEST_F(BringUp, DamagedButRepairablePageStillBringsTheModuleUpWithFiniteLevels) {
  OpenChannel(2);
  // Both bytes take the value of code 4 and are loaded at addresses 5 and 6, which are codes 3 and
  // 4 of filter 0.
  const std::uint8_t equalNeighbours[] = {Eeprom(2 + 4), Eeprom(2 + 4)};  // filter 0, codes 3 and 4
  module.eeprom().load(equalNeighbours, 2 + 3);
  ASSERT_EQ(InitModule(ctx, nullptr), 1);
  EXPECT_TRUE(Messages().empty());
  for (const CalRecord& cal : in.module.Cal)
    for (int k = 0; k < 7; ++k) {
      EXPECT_TRUE(std::isfinite(cal.slope[k]));
      EXPECT_TRUE(std::isfinite(cal.intercept[k]));
    }
  EXPECT_TRUE(std::isfinite(in.module.CorAmpli));
  EXPECT_TRUE(std::isfinite(in.module.CorAtte));
}

// A row of equal codes has no intact segment to borrow a slope from, so InitModule returns 0
// straight after the page read.
TEST_F(BringUp, UnusablePageRefusesTheModuleWithoutProgrammingAnything) {
  OpenChannel(2);
  const std::vector<std::uint8_t> erasedRow(8, 0xFF);
  // Bytes 10 to 17; the other two filter rows are left as they were.
  module.eeprom().load(erasedRow, 2 + 8);  // filter 1
  EXPECT_EQ(InitModule(ctx, Spy()), 0);
  EXPECT_EQ(in.module.ComI2C, 0);
  EXPECT_EQ(graphRedraws, 0);
  EXPECT_THAT(Traffic(), ElementsAre("A0 00 00", "A1 read 32"));
  EXPECT_THAT(Messages(), ElementsAre(kPowerSupplyMessage));
  // Still unallocated, which shows that the refusal comes before the buffers are set up.
  EXPECT_TRUE(in.buffers.niv.empty());
}

// Reads the capture file's lines.
Lines CaptureLines(const std::filesystem::path& path) {
  // A file that cannot be opened gives an empty list, which the caller's minimum line count then
  // catches.
  std::ifstream file(path);
  Lines lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// Puts a second driver on the same simulated bus, this one writing its calls to a capture file.
// The module, the instrument and the window run-time are the base fixture's, so Traffic() and
// Messages() work here too.
class WholeBringUp : public test::ModuleFixture {
 protected:
  WholeBringUp()
      : capturePath(std::filesystem::path(::testing::TempDir()) / "module_bring_up.capture"),
        captured(module.bus(), Options(capturePath)),
        capturedCtx{in, ui, captured} {}

  static bridge::SimOptions Options(const std::filesystem::path& path) {
    // Removes the file of an earlier run, so that old lines cannot be taken for this run's calls.
    std::filesystem::remove(path);
    bridge::SimOptions options;
    options.capturePath = path;
    return options;
  }

  // Must stay declared before captured: members are built in declaration order, and the driver's
  // options are made from this path.
  std::filesystem::path capturePath;
  bridge::SimDriver captured;
  Context capturedCtx;
};

// Covers the first call, which opens the bridge, checks the connection and programs the module,
// and a repeated call, which must change nothing.
TEST_F(WholeBringUp, ConnectionCheckCalibrationAndProgrammingInOrderOnlyOnce) {
  LoadMain();
  int redraws = 0;
  const MajGraphe redraw = [&](Context&) { ++redraws; };
  ASSERT_EQ(Init_Controller(capturedCtx, redraw), 1);

  const Lines capture = CaptureLines(capturePath);
  // Stops the test here if the capture is too short, since the next check takes an iterator seven
  // lines in.
  ASSERT_GE(capture.size(), 7u);
  EXPECT_THAT(Lines(capture.begin(), capture.begin() + 7),
              ElementsAre("FT_ListDevices 0x20000002", "FT_OpenEx \"Dual RS232 A\" 2",
                          "FT_SetLatencyTimer 2", "FT_SetTimeouts 5000 2000", "FT_SetBitMode 00 00",
                          "FT_SetBitMode 00 02", "FT_Write 80 03 03 82 0F 0F 86 0F 00 85"));
  // The SRAM load is the last bridge call, one write of the whole stream.
  EXPECT_EQ(capture.back().size(), std::string("FT_Write").size() + 3 * kSRAMStreamBytes);

  // The connection check reads bytes 0 and 1 singly; the calibration then reads the whole page,
  // those two bytes included.
  const Lines check{"A0 00 00", "A1 read 1", "A0 00 01", "A1 read 1"};
  const Lines page0{"A0 00 00", "A1 read 32"};
  EXPECT_THAT(Traffic(),
              ElementsAreArray(Concat(Concat(check, page0),
                                      ProgrammingFrames("C4 0A 53 84 40", module.eeprom().at(50),
                                                        module.eeprom().at(51)))));
  EXPECT_EQ(redraws, 1);
  EXPECT_TRUE(Messages().empty());

  // Every later commit calls again: nothing is sent and the operator's
  // settings since bring-up stay.
  in.settings.iRefdB = 0x28;
  in.settings.nbMaxAff = 8;
  in.display.indexCurs[1] = 42;
  in.flags.CalibTemp = 0;
  EXPECT_EQ(Init_Controller(capturedCtx, redraw), 1);
  // Comparing the whole capture also catches bridge calls that put nothing on the bus, such as
  // opening the device again.
  EXPECT_EQ(CaptureLines(capturePath), capture);
  EXPECT_TRUE(Traffic().empty());
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(in.settings.iRefdB, 0x28);
  EXPECT_EQ(in.settings.nbMaxAff, 8);
  EXPECT_EQ(in.display.indexCurs[1], 42);
  EXPECT_EQ(in.flags.CalibTemp, 0);
}

}  // namespace
}  // namespace orv
