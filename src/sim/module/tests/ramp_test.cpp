// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "sim/module/tests/module_fixture.h"

namespace sim::test {
namespace {

// The tuning table as the application measures it: one pair of 12-bit
// readings per MHz from the start divider, made non-decreasing from the top,
// taken relative to the start, last two entries zero.
std::vector<std::uint16_t> measureTable(ModuleFixture& f, std::uint32_t divider) {
  std::vector<int> table(1024);
  for (std::uint32_t i = 0; i < 1024; ++i) {
    // The divider moves 0.1 MHz per step, so 10 steps make one entry per MHz.
    const std::uint32_t d = divider + 10 * i;
    f.host.write({0xC0, static_cast<std::uint8_t>((d >> 8) & 0x7F), static_cast<std::uint8_t>(d)});
    f.host.write({0x90, 0x00});
    const std::vector<std::uint8_t> b = f.host.read(0x91, 4);
    table[i] = ((b[0] * 256 + b[1]) + (b[2] * 256 + b[3])) >> 1;
  }
  // A running minimum from the top: 5, 9, 7 becomes 5, 7, 7. This also keeps the differences below
  // from going negative, which would wrap in the 16-bit result.
  for (int k = 1023; k >= 1; --k) table[k - 1] = std::min(table[k - 1], table[k]);
  // Starts at 1 so that table[0] keeps its value until every other entry has been made relative to
  // it.
  for (int k = 1; k < 1024; ++k) table[k] -= table[0];
  table[0] = table[1022] = table[1023] = 0;
  return {table.begin(), table.end()};
}

// The order matters: the expander pins become outputs before bit 6 of register 2 (0x4B is 0x0B
// plus 0x40) opens the load, and return to inputs only after it closes. Words go low byte first.
void loadTable(ModuleFixture& f, const std::vector<std::uint16_t>& table) {
  f.host.write({0x40, 0x06, 0x00, 0x00});
  f.host.write({0xB4, 0x4B});
  for (std::uint16_t w : table) {
    f.host.write({0x40, 0x02, static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8)});
  }
  f.host.write({0xB4, 0x0B});
  f.host.write({0x40, 0x06, 0xFF, 0xFF});
}

// Settles on the start divider, then reads all 1024 samples in one transaction. The bit clock
// paces the ramp: a sample takes eleven bit periods, about 29 us at divisor 15 and 110 us at 59.
// The divisor goes back to 15 so later frames run at the usual speed.
std::vector<std::uint8_t> runRamp(ModuleFixture& f, std::uint32_t divider, int clockDivisor) {
  f.host.write(
      {0xC0, static_cast<std::uint8_t>((divider >> 8) & 0x7F), static_cast<std::uint8_t>(divider)});
  f.host.wait(1e-3);
  f.host.setDivisor(clockDivisor);
  f.host.write({0xB2, 0x80});
  f.host.write({0xB4, 0x0B});
  std::vector<std::uint8_t> samples = f.host.read(0xC9, 1024);
  f.host.write({0xB2, 0x40});
  f.host.write({0xB4, 0x03});
  f.host.setDivisor(15);
  return samples;
}

std::size_t strongest(const std::vector<std::uint8_t>& samples) {
  return static_cast<std::size_t>(std::max_element(samples.begin(), samples.end()) -
                                  samples.begin());
}

TEST(Ramp, ZeroTableStaysAtTheStartFrequency) {
  ModuleFixture f{sceneWith({{100.0, -30.0}})};
  const std::vector<std::uint8_t> samples = runRamp(f, 16750, 15);  // starts at 100 MHz
  // The carrier sits at the start frequency, so a ramp that moved away would drop some samples to
  // low codes.
  EXPECT_GT(*std::min_element(samples.begin(), samples.end()), 150);
}

TEST(Ramp, MeasuredTableStepsOneMhzPerSampleBehindTheRecordedOffset) {
  struct Case {
    std::uint8_t identity;
    int divisor;
    int planIndex;  // 1000 MHz plans at divisors 15, 29, 59
  };
  for (const Case& c :
       {Case{2, 15, 0}, Case{2, 29, 1}, Case{2, 59, 2}, Case{3, 15, 0}, Case{3, 29, 1}}) {
    ModuleFixture f{sceneWith({{300.0, -30.0}, {700.0, -35.0}}), c.identity};
    // Table and ramp both start at divider 15750, which is 0 MHz, so a sample's index is its
    // frequency in MHz plus the offset. With an offset of 5 the 300 MHz carrier peaks at sample
    // 305.
    loadTable(f, measureTable(f, 15750));
    const std::vector<std::uint8_t> samples = runRamp(f, 15750, c.divisor);
    const int offset = c.identity == 3
                           ? static_cast<std::int8_t>(f.module.eeprom().at(32 + c.planIndex))
                           : std::array{5, 3, 2, 3, 2}[c.planIndex];
    // Past the 0 MHz reference at the start.
    std::vector<std::uint8_t> low(samples.begin() + 100, samples.begin() + 500);
    std::vector<std::uint8_t> high(samples.begin() + 500, samples.end());
    // Adds back the 100 samples skipped before the slice.
    EXPECT_NEAR(static_cast<int>(strongest(low)) + 100, 300 + offset, 1)
        << int(c.identity) << " " << c.divisor;
    EXPECT_NEAR(static_cast<int>(strongest(high)) + 500, 700 + offset, 1)
        << int(c.identity) << " " << c.divisor;
  }
}

TEST(Ramp, FixedOffsetsMatchVariantsOneAndTwoAndVariantThreeRecordsItsOwn) {
  EXPECT_EQ(rampOffsets(moduleBuildFor(2)), (std::array<std::int8_t, 5>{5, 3, 2, 3, 2}));
  EXPECT_EQ(rampOffsets(moduleBuildFor(1)), (std::array<std::int8_t, 5>{5, 3, 2, 3, 2}));
  ModuleFixture f{Scene{}, 3};
  const std::array<std::int8_t, 5> recorded = rampOffsets(f.module.receiver().build());
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(static_cast<std::int8_t>(f.module.eeprom().at(32 + i)), recorded[i]);
  // Guards the test above: equal offsets would hide a module that ignored its own record.
  EXPECT_NE(recorded, (std::array<std::int8_t, 5>{5, 3, 2, 3, 2}));
}

}  // namespace
}  // namespace sim::test
