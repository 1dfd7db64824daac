// SPDX-License-Identifier: GPL-3.0-or-later
// The unmodified sweep tool on the real bridge path (FtdiDriver, libftdi1,
// libusb) against the emulated FT2232, side by side with the simulated
// bridge: the same traces, the same bytes on the bus, long plans without a
// write timeout, a read timeout that costs one sweep, and unplugging.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "texts/error_texts.h"

namespace usbemu {
namespace {

namespace fs = std::filesystem;

constexpr double kCarrierMhz = 433.92;

struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
  double seconds = 0.0;
};

struct Row {
  double frequency;
  double level;
};

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Trace rows of the CSV output (blocks separated by blank lines), all blocks.
std::vector<std::vector<Row>> Traces(const std::string& csv) {
  std::vector<std::vector<Row>> traces(1);
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) {
      traces.emplace_back();
    } else if (line[0] != 'f') {
      Row r{};
      std::sscanf(line.c_str(), "%lf,%lf", &r.frequency, &r.level);
      traces.back().push_back(r);
    }
  }
  return traces;
}

// The strongest point within 2 MHz of the carrier.
Row CarrierPoint(const std::vector<Row>& trace) {
  Row best{0.0, -1e9};
  for (const Row& r : trace) {
    if (std::abs(r.frequency - kCarrierMhz) <= 2.0 && r.level > best.level) best = r;
  }
  return best;
}

// The bytes of every FT_Write line of a traffic capture, in order.
std::vector<std::string> WrittenBytes(const std::string& capture) {
  std::vector<std::string> bytes;
  std::istringstream in(capture);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("FT_Write ", 0) != 0) continue;
    std::istringstream fields(line.substr(9));
    for (std::string b; fields >> b;) bytes.push_back(b);
  }
  return bytes;
}

class EmulatedBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("orv_usbemu_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "scene.json")
        << R"({"emitters": [{"type": "cw", "freq_mhz": 433.92, "level_dbm": -37.0}]})";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // `launcher`: options of orv7300-usbemu, or nullopt for the simulated bridge.
  Outcome Run(const std::optional<std::string>& launcher, const std::string& args,
              const std::string& capture = "") {
    const fs::path out = dir_ / "out.txt";
    const fs::path err = dir_ / "err.txt";
    std::string command = "ORV7300_SIM_SCENE='" + (dir_ / "scene.json").string() + "' ";
    if (!capture.empty()) command += "ORV7300_SIM_CAPTURE='" + (dir_ / capture).string() + "' ";
    if (launcher) {
      command += std::string("'") + ORV_USBEMU + "' " + *launcher + " -- '" + ORV_SWEEP_TOOL + "' ";
    } else {
      command += std::string("'") + ORV_SWEEP_TOOL + "' --sim ";
    }
    command += args + " >'" + out.string() + "' 2>'" + err.string() + "'";
    const auto t0 = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    Outcome o;
    o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.out = Slurp(out);
    o.err = Slurp(err);
    return o;
  }
  std::string Capture(const std::string& name) { return Slurp(dir_ / name); }

  // The first trace of `plan` on the simulated bridge.
  std::vector<Row> SimulatedTrace(const std::string& plan) {
    const Outcome simulated = Run(std::nullopt, plan);
    EXPECT_EQ(simulated.exitCode, 0) << plan << '\n' << simulated.err;
    const auto traces = Traces(simulated.out);
    return traces.empty() ? std::vector<Row>{} : traces[0];
  }
  // The same points, and the carrier at the same point as strong within 0.5 dB.
  static void ExpectSameCarrier(const std::vector<Row>& onUsb, const std::vector<Row>& onSim,
                                const std::string& context) {
    ASSERT_FALSE(onSim.empty()) << context;
    const Row a = CarrierPoint(onUsb);
    const Row b = CarrierPoint(onSim);
    EXPECT_EQ(onUsb.size(), onSim.size()) << context;
    EXPECT_EQ(a.frequency, b.frequency) << context;
    EXPECT_NEAR(a.level, b.level, 0.5) << context;
  }
  void ExpectCarrierAsSimulated(const std::string& launcher, const std::string& plan) {
    const Outcome emulated = Run(launcher, plan);
    ASSERT_EQ(emulated.exitCode, 0) << launcher << ' ' << plan << '\n' << emulated.err;
    const auto traces = Traces(emulated.out);
    ASSERT_FALSE(traces.empty()) << launcher << ' ' << plan;
    ExpectSameCarrier(traces[0], SimulatedTrace(plan), launcher + ' ' + plan);
  }

  fs::path dir_;
};

TEST_F(EmulatedBridgeTest, SameTraceAndSameBusBytesAsTheSimulatedBridge) {
  const std::string args = "--center 433.92 --span 10 --rbw 120k";
  for (const std::string chip : {"--chip 2232d", "--chip 2232h --product 'Dual RS232'"}) {
    const Outcome emulated = Run(chip, args, "emulated.txt");
    const Outcome simulated = Run(std::nullopt, args, "simulated.txt");
    ASSERT_EQ(emulated.exitCode, 0) << chip << '\n' << emulated.err;
    ASSERT_EQ(simulated.exitCode, 0) << simulated.err;
    // The bring-up (EEPROM, every chip, the 64,716-byte SRAM load) reaches
    // the engine byte for byte. Later the streams may part where the tool's
    // settings race its first sweeps, which the bridge has no part in.
    const auto onUsb = WrittenBytes(Capture("emulated.txt"));
    const auto onSim = WrittenBytes(Capture("simulated.txt"));
    const std::size_t common = std::min(onUsb.size(), onSim.size());
    std::size_t same = 0;
    while (same < common && onUsb[same] == onSim[same]) ++same;
    EXPECT_GT(same, 66000u) << chip << ": streams part at byte " << same;
    ExpectCarrierAsSimulated(chip, args);
  }
}

// Every plan that streams more answers than the FT2232D's 384-byte answer
// buffer holds, the ramps with their oscillator calibration and the
// temperature step at start-up: no write timeout, and the carrier where and
// as strong as on the simulated bridge.
TEST_F(EmulatedBridgeTest, LongPlansCompleteAndReadTheCarrierAsTheSimulatedBridge) {
  const char* plans[] = {
      "--center 500 --span 1000 --sweep-time 1s",    // stepped, 5001 points
      "--center 500 --span 1000 --sweep-time 30ms",  // ramp
      "--center 250 --span 500 --sweep-time 50ms",   // ramp
      "--center 433.92 --span 2 --detector qpeak",   // quasi-peak
  };
  for (const std::string chip : {"--chip 2232d", "--chip 2232h --product 'Dual RS232'"}) {
    for (const char* plan : plans) {
      ExpectCarrierAsSimulated(chip, plan);
    }
  }
}

// An FT2232H keeps its default product string: its channel is "Dual
// RS232-HS A", which the search for "Dual RS232 A" does not find.
TEST_F(EmulatedBridgeTest, AnFt2232HWithItsDefaultStringsIsNotFound) {
  const Outcome o = Run(std::string("--chip 2232h"), "--center 433.92 --span 10");
  EXPECT_EQ(o.exitCode, 3);
  EXPECT_NE(o.err.find(ui::messageErreur(ui::ErreurConnexionUsb, ui::langueAnglais)),
            std::string::npos)
      << o.err;
}

// The chip holds one stream's answers back past the 5 s read timeout: that
// sweep is lost, the late answers are dropped, and the next sweeps read
// their own answers.
TEST_F(EmulatedBridgeTest, OneReadTimeoutCostsOneSweep) {
  const std::string plan = "--center 433.92 --span 10 --count 3 --each";
  const Outcome held =
      Run(std::string("--chip 2232h --product 'Dual RS232' --hold-answers-after-ms 600"), plan);
  ASSERT_EQ(held.exitCode, 0) << held.err;
  const auto traces = Traces(held.out);
  ASSERT_EQ(traces.size(), 3u);
  const auto onSim = SimulatedTrace("--center 433.92 --span 10");
  for (const auto& trace : traces) ExpectSameCarrier(trace, onSim, "after the held answers");
}

// Unplugged at a random moment of a sweep: the tool says so and exits 3
// promptly, printing no trace.
TEST_F(EmulatedBridgeTest, UnpluggedAtRandomMomentsTheToolExitsThreeWithTheMessage) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> moment(250, 1500);
  const std::string lost(ui::messageErreur(ui::ErreurConnexionUsb, ui::langueAnglais));
  // Gone during the module check at start-up, the check fails instead.
  const std::string check(ui::messageErreur(ui::ErreurAlimentation, ui::langueAnglais));
  for (int run = 0; run < 20; ++run) {
    const int ms = moment(random);
    const Outcome o = Run("--unplug-after-ms " + std::to_string(ms),
                          "--center 500 --span 1000 --sweep-time 1s --count 50");
    EXPECT_EQ(o.exitCode, 3) << "unplugged after " << ms << " ms\n" << o.err;
    EXPECT_LT(o.seconds, 6.0) << "unplugged after " << ms << " ms";
    EXPECT_TRUE(o.err.find(lost) != std::string::npos || o.err.find(check) != std::string::npos)
        << o.err;
    EXPECT_TRUE(o.out.empty()) << "unplugged after " << ms << " ms";
  }
}

// With --each the traces taken before the unplug stay on the output, each
// one whole, and the loss is still an exit 3.
TEST_F(EmulatedBridgeTest, UnpluggedDuringEachTheTracesTakenAreWrittenWhole) {
  const Outcome o =
      Run("--unplug-after-ms 2500", "--center 500 --span 10 --rbw 120k --count 1000 --each");
  EXPECT_EQ(o.exitCode, 3) << o.err;
  EXPECT_NE(o.err.find(ui::messageErreur(ui::ErreurConnexionUsb, ui::langueAnglais)),
            std::string::npos)
      << o.err;
  const auto traces = Traces(o.out);
  ASSERT_GE(traces.size(), 2u) << o.err;
  for (const auto& trace : traces) {
    EXPECT_EQ(trace.size(), traces[0].size());
    EXPECT_NEAR(trace.back().frequency, 505.0, 1e-9);
  }
}

}  // namespace
}  // namespace usbemu
