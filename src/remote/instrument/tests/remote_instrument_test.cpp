// SPDX-License-Identifier: GPL-3.0-or-later
// The instrument driven through a real socket, as a script would drive it:
// settings go through the operator's controls and menus, a single sweep is
// awaited with *OPC?, the trace is read back and the scene's carrier found
// in it; errors queue up; bad input leaves the instrument working.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/callbacks.h"
#include "app/simulated_station.h"
#include "platform/uir/runtime.h"
#include "remote/instrument/remote_control.h"
#include "remote/testing/socket_client.h"
#include "sim/module/simulation_setup.h"
#include "testing/acquisition_teardown.h"
#include "uir_constants.h"

namespace orv::remote {
namespace {

using namespace std::chrono_literals;
using testing::SocketClient;

sim::SimulationSetup OneCarrier() {
  return sim::setupFromJson(nlohmann::json::parse(R"({
      "identity": 3, "noise_figure_db": 25,
      "emitters": [{"type": "cw", "freq_mhz": 433.92, "level_dbm": -37.0}]})"),
                            "one-carrier scene");
}

std::vector<double> Numbers(const std::string& csv) {
  std::vector<double> v;
  std::stringstream in(csv);
  std::string item;
  while (std::getline(in, item, ',')) v.push_back(std::stod(item));
  return v;
}

// A REAL,32 block, most significant byte first.
std::vector<double> BlockFloats(const std::string& block) {
  const std::size_t digits = static_cast<std::size_t>(block.at(1) - '0');
  const std::size_t length = std::stoul(block.substr(2, digits));
  const std::size_t start = 2 + digits;
  EXPECT_EQ(block.size(), start + length);
  std::vector<double> v;
  for (std::size_t i = start; i + 4 <= block.size(); i += 4) {
    std::uint32_t bits = 0;
    for (std::size_t k = 0; k < 4; ++k) bits = bits << 8 | static_cast<unsigned char>(block[i + k]);
    float f = 0;
    std::memcpy(&f, &bits, 4);
    v.push_back(f);
  }
  return v;
}

class RemoteInstrument : public ::testing::Test {
 protected:
  RemoteInstrument() : station(OneCarrier(), bridge::SimOptions{}) {
    station.ui().SetSleeper([](double) {});
    BindCallbacks(ctx());
    const int main = ui().LoadPanel(0, "orv7300.uir", MAIN);
    in().app.Panel[MAIN] = main;
    in().app.menu = ui().GetPanelMenuBar(main);
    ReplayCommit(ctx(), MAIN_SPAN);
    workDir = std::filesystem::temp_directory_path() / ("orv-remote-" + std::to_string(::getpid()));
    std::filesystem::create_directories(workDir);
    RemoteHooks hooks;
    hooks.workingDirectory = workDir;
    hooks.exit = [this] { exitAsked = true; };
    remote = std::make_unique<RemoteControl>(ctx(), std::move(hooks));
    ServerOptions o;
    o.port = 0;
    o.maxLine = 4096;
    EXPECT_EQ(remote->Start(o), std::nullopt);
    client = std::make_unique<SocketClient>(remote->Port());
  }
  ~RemoteInstrument() override {
    client.reset();
    remote.reset();
    orv::testing::EndAcquisition(in(), ui());
    std::filesystem::remove_all(workDir);
  }

  Context& ctx() { return station.context(); }
  Instrument& in() { return station.instrument(); }
  uir::Runtime& ui() { return station.ui(); }
  std::function<void()> Pump() {
    return [this] { ui().ProcessSystemEvents(); };
  }
  std::string Query(SocketClient& c, std::string_view line) {
    return c.Query(line, 60s, Pump()).value_or("<no answer>");
  }
  std::string Query(std::string_view line) { return Query(*client, line); }
  // A command without an answer, then the error it left (SYST:ERR?).
  std::string ErrorAfter(std::string_view line) {
    EXPECT_TRUE(client->Send(line));
    return Query("SYST:ERR?");
  }
  double Control(int control) {
    double v = 0;
    ui().GetCtrlVal(in().app.Panel[MAIN], control, v);
    return v;
  }

  SimulatedStation station;
  std::filesystem::path workDir;
  bool exitAsked = false;
  std::unique_ptr<RemoteControl> remote;
  std::unique_ptr<SocketClient> client;
};

TEST_F(RemoteInstrument, SweepsWithTheNewSettingsAndFindsTheCarrier) {
  ASSERT_TRUE(client->Connected());
  EXPECT_EQ(Query("*IDN?").substr(0, 8), "ORV7300,");
  ASSERT_TRUE(client->Send("INIT:CONT OFF"));
  EXPECT_EQ(Query("INIT:CONT?"), "0");

  // A first measurement elsewhere, so the second must not be a stale trace.
  EXPECT_EQ(Query("FREQ:SPAN 10 MHZ;CENT 300MHZ;:INIT;*OPC?"), "1");
  EXPECT_DOUBLE_EQ(Numbers(Query("TRAC:X?")).front(), 295e6);

  EXPECT_EQ(Query("FREQ:CENT 433.92 MHZ;SPAN 10MHZ;:BAND 120 KHZ;:INIT:IMM;*OPC?"), "1");
  // The operator's controls show what the client set.
  EXPECT_NEAR(Control(MAIN_CENTER), 433.92, 1e-9);
  EXPECT_EQ(in().settings.Span, 10u);
  EXPECT_EQ(in().settings.FiltreA, 1);
  EXPECT_EQ(Query("FREQ:STAR?;STOP?;SPAN?;:BAND?"), "428920000;438920000;10000000;120000");

  const std::vector<double> levels = Numbers(Query("TRAC? TRACE1"));
  const std::vector<double> hz = Numbers(Query("TRAC:X?"));
  ASSERT_EQ(levels.size(), hz.size());
  ASSERT_GT(levels.size(), 100u);
  const auto peak = std::max_element(levels.begin(), levels.end()) - levels.begin();
  EXPECT_NEAR(hz[static_cast<std::size_t>(peak)], 433.92e6, 0.05e6);
  EXPECT_NEAR(levels[static_cast<std::size_t>(peak)], -37.0, 1.5);
  const std::vector<double> marker = Numbers(Query("CALC:MARK:MAX?"));
  ASSERT_EQ(marker.size(), 2u);
  EXPECT_NEAR(marker[0], 433.92e6, 0.05e6);
  const std::vector<double> table = Numbers(Query("CALC:PEAK:TABL?"));
  ASSERT_EQ(table.size(), 10u);  // five rows of frequency and level
  EXPECT_DOUBLE_EQ(table[1], levels[static_cast<std::size_t>(peak)]);

  // The same trace as an IEEE 488.2 block of floats.
  ASSERT_TRUE(client->Send("FORM REAL,32"));
  const std::vector<double> binary = BlockFloats(Query("TRAC?"));
  ASSERT_EQ(binary.size(), levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_NEAR(binary[i], levels[i], 1e-3);
  EXPECT_EQ(Query("FORM?"), "REAL,32");
  EXPECT_EQ(Query("SYST:ERR?"), "0,\"No error\"");
}

TEST_F(RemoteInstrument, ErrorsQueueInOrderWithTheValueApplied) {
  ASSERT_TRUE(client->Send("FREQ:SPAN 10MHZ"));
  // Beyond the range the span leaves: the nearest limit is applied.
  ASSERT_TRUE(client->Send("FREQ:CENT 2 GHZ"));
  ASSERT_TRUE(client->Send("FOO:BAR 1"));
  ASSERT_TRUE(client->Send("SWE:TIME 0.07"));
  ASSERT_TRUE(client->Send("DET BOGUS"));
  ASSERT_TRUE(client->Send("FREQ:CENT"));
  EXPECT_EQ(Query("SYST:ERR?"), "-222,\"Data out of range;applied 995000000 Hz\"");
  EXPECT_NEAR(Control(MAIN_CENTER), 995.0, 1e-9);
  EXPECT_EQ(Query("SYST:ERR?"), "-113,\"Undefined header;FOO:BAR\"");
  EXPECT_EQ(Query("SYST:ERR?"), "-222,\"Data out of range;applied 0.05 s\"");
  EXPECT_EQ(Query("SYST:ERR?"), "-224,\"Illegal parameter value;BOGUS\"");
  EXPECT_EQ(Query("SYST:ERR?"), "-109,\"Missing parameter;FREQ:CENT\"");
  EXPECT_EQ(Query("SYST:ERR?"), "0,\"No error\"");

  // A rule of the instrument: quasi-peak refuses spans above 100 MHz.
  ASSERT_TRUE(client->Send("DET QPE;:FREQ:SPAN 200 MHZ"));
  EXPECT_EQ(Query("SYST:ERR?"), "-221,\"Settings conflict;applied 100000000 Hz\"");
  EXPECT_EQ(Query("DET?;:FREQ:SPAN?"), "QPE;100000000");
  ASSERT_TRUE(client->Send("FOO;*CLS"));
  EXPECT_EQ(Query("SYST:ERR?"), "0,\"No error\"");
}

TEST_F(RemoteInstrument, MalformedOrHugeInputLeavesTheInstrumentWorking) {
  SocketClient flood(remote->Port());
  ASSERT_TRUE(flood.SendRaw(std::string(8000, 'A')));
  EXPECT_TRUE(flood.ClosedByServer(5s, Pump()));
  SocketClient block(remote->Port());
  ASSERT_TRUE(block.SendRaw("HCOP #9999999999"));
  EXPECT_TRUE(block.ClosedByServer(5s, Pump()));

  ASSERT_TRUE(client->SendRaw(std::string("\x01\x02;;:::;\"\n", 10)));
  EXPECT_NE(Query("SYST:ERR?").substr(0, 2), "0,");
  ASSERT_TRUE(client->Send("INIT:CONT OFF"));
  EXPECT_EQ(Query("INIT;*OPC?"), "1");
  EXPECT_EQ(Query("*IDN?").substr(0, 8), "ORV7300,");
}

TEST_F(RemoteInstrument, FileNamesStayInTheWorkingDirectory) {
  std::filesystem::path saved;
  remote->Hooks().saveImage = [&saved](const std::filesystem::path& p) {
    saved = p;
    return std::string();
  };
  EXPECT_EQ(ErrorAfter("MMEM:STOR:STAT '../escape.cfg'"),
            "-257,\"File name error;outside the working directory\"");
  EXPECT_EQ(ErrorAfter("HCOP '/etc/shot.png'"),
            "-257,\"File name error;outside the working directory\"");
  EXPECT_EQ(ErrorAfter("HCOP 'shot.png'"), "0,\"No error\"");
  EXPECT_EQ(saved, std::filesystem::weakly_canonical(workDir / "shot.png"));
  EXPECT_EQ(ErrorAfter("MMEM:STOR:TRAC 1,'trace.spn'").substr(0, 5), "-200,");
  ASSERT_TRUE(client->Send("SYST:EXIT"));
  EXPECT_EQ(Query("*OPC?"), "1");
  EXPECT_TRUE(exitAsked);
}

}  // namespace
}  // namespace orv::remote
