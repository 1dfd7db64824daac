// SPDX-License-Identifier: GPL-3.0-or-later
// The instrument driven through a real socket, as a script would drive it:
// settings go through the operator's controls and menus, a single sweep is
// awaited with *OPC?, the trace is read back and the scene's carrier found
// in it; errors queue up; bad input leaves the instrument working.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/callbacks.h"
#include "app/simulated_station.h"
#include "platform/uir/runtime.h"
#include "remote/instrument/command_sets.h"
#include "remote/instrument/instrument_status.h"
#include "remote/instrument/remote_control.h"
#include "remote/instrument/tests/pluggable_driver.h"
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

// std::stod throws on text that is no number, so a missing answer ends the test instead of
// yielding an empty list.
std::vector<double> Numbers(const std::string& csv) {
  std::vector<double> v;
  std::stringstream in(csv);
  std::string item;
  while (std::getline(in, item, ',')) v.push_back(std::stod(item));
  return v;
}

// A REAL,32 block, most significant byte first.
std::vector<double> BlockFloats(const std::string& block) {
  // The header is #, one digit giving the number of length digits, then the length: #3400 has 3
  // length digits, 400 bytes of data, and data from offset 5.
  const std::size_t digits = static_cast<std::size_t>(block.at(1) - '0');
  const std::size_t length = std::stoul(block.substr(2, digits));
  const std::size_t start = 2 + digits;
  EXPECT_EQ(block.size(), start + length);
  std::vector<double> v;
  for (std::size_t i = start; i + 4 <= block.size(); i += 4) {
    std::uint32_t bits = 0;
    // Shifting builds the value independently of the host's byte order: 3F 80 00 00 becomes
    // 0x3F800000, which the copy below reads as 1.0.
    for (std::size_t k = 0; k < 4; ++k) bits = bits << 8 | static_cast<unsigned char>(block[i + k]);
    float f = 0;
    std::memcpy(&f, &bits, 4);
    v.push_back(f);
  }
  return v;
}

class RemoteInstrument : public ::testing::Test {
 protected:
  explicit RemoteInstrument(sim::SimulationSetup scene = OneCarrier())
      : station(std::move(scene), bridge::SimOptions{}),
        plug(station.bridge()),
        context{station.instrument(), station.ui(), plug} {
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

  Context& ctx() { return context; }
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

  // Waits for the UI thread to take the module down after a failed transfer.
  void AwaitModuleDown() {
    for (int i = 0; i < 20000 && in().module.ComI2C != 0; ++i) {
      ui().ProcessSystemEvents();
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(in().module.ComI2C, 0);
  }

  SimulatedStation station;
  testing::PluggableDriver plug;
  Context context;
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
  // The first point is half a span below the centre: 300 MHz less 5 MHz.
  EXPECT_DOUBLE_EQ(Numbers(Query("TRAC:X?")).front(), 295e6);

  // SPAN without a colon continues under FREQ, while the colon before BAND and INIT starts again
  // from the root.
  EXPECT_EQ(Query("FREQ:CENT 433.92 MHZ;SPAN 10MHZ;:BAND 120 KHZ;:INIT:IMM;*OPC?"), "1");
  // The operator's controls show what the client set.
  EXPECT_NEAR(Control(MAIN_CENTER), 433.92, 1e-9);
  EXPECT_EQ(in().settings.Span, 10u);
  EXPECT_EQ(in().settings.FiltreA, 1);
  // Start and stop follow from centre and span: 433.92 MHz less and plus 5 MHz.
  EXPECT_EQ(Query("FREQ:STAR?;STOP?;SPAN?;:BAND?"), "428920000;438920000;10000000;120000");

  const std::vector<double> levels = Numbers(Query("TRAC? TRACE1"));
  const std::vector<double> hz = Numbers(Query("TRAC:X?"));
  ASSERT_EQ(levels.size(), hz.size());
  ASSERT_GT(levels.size(), 100u);
  // The position serves for both lists, since levels and frequencies come point for point in the
  // same order.
  const auto peak = std::max_element(levels.begin(), levels.end()) - levels.begin();
  // 50 kHz is less than half the 120 kHz resolution bandwidth set above.
  EXPECT_NEAR(hz[static_cast<std::size_t>(peak)], 433.92e6, 0.05e6);
  EXPECT_NEAR(levels[static_cast<std::size_t>(peak)], -37.0, 1.5);
  const std::vector<double> marker = Numbers(Query("CALC:MARK:MAX?"));
  ASSERT_EQ(marker.size(), 2u);
  EXPECT_NEAR(marker[0], 433.92e6, 0.05e6);
  const std::vector<double> table = Numbers(Query("CALC:PEAK:TABL?"));
  ASSERT_EQ(table.size(), 10u);  // five rows of frequency and level
  // Rows are frequency then level, so index 1 is the level of the highest peak.
  EXPECT_DOUBLE_EQ(table[1], levels[static_cast<std::size_t>(peak)]);

  // The same trace as an IEEE 488.2 block of floats.
  ASSERT_TRUE(client->Send("FORM REAL,32"));
  const std::vector<double> binary = BlockFloats(Query("TRAC?"));
  ASSERT_EQ(binary.size(), levels.size());
  // Not compared exactly, because the 32-bit floats and the ASCII text round differently.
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
  ASSERT_TRUE(client->Send("DET QPE;:FREQ:CENT 500 MHZ;SPAN 200 MHZ"));
  EXPECT_EQ(Query("SYST:ERR?"), "-221,\"Settings conflict;applied 100000000 Hz\"");
  EXPECT_EQ(Query("DET?;:FREQ:SPAN?"), "QPE;100000000");
  ASSERT_TRUE(client->Send("FOO;*CLS"));
  EXPECT_EQ(Query("SYST:ERR?"), "0,\"No error\"");
}

// The short form of a header pattern: "[SENSe:]FREQuency:CENTer" -> "FREQ:CENT".
std::string ShortHeader(std::string_view pattern) {
  std::string out;
  int depth = 0;
  for (const char c : pattern) {
    if (c == '[' || c == ']') {
      depth += c == '[' ? 1 : -1;
    } else if (depth == 0 &&
               (std::isupper(static_cast<unsigned char>(c)) || c == '*' || c == ':')) {
      out += c;
    }
  }
  return out;
}

TEST_F(RemoteInstrument, EveryQueryRefusesAParameterTooMany) {
  DrawnTraceStore traces(in());
  InstrumentStatus status(ctx(), traces);
  const RemoteHooks hooks;
  for (const CommandEntry& e : InstrumentCommands(ctx(), status, hooks)) {
    if (!e.query) continue;
    const std::string header = ShortHeader(e.pattern) + "?";
    ASSERT_TRUE(client->Send(header + " 12,13,14,15"));
    EXPECT_EQ(Query("SYST:ERR?"), "-108,\"Parameter not allowed;" + header + "\"") << e.pattern;
  }
  EXPECT_EQ(ErrorAfter("*IDN? 12"), "-108,\"Parameter not allowed;*IDN?\"");
  EXPECT_EQ(ErrorAfter("FREQ:CENT? 12"), "-108,\"Parameter not allowed;FREQ:CENT?\"");
  EXPECT_EQ(ErrorAfter("FREQ:CENT? MAXI"), "-224,\"Illegal parameter value;MAXI\"");
}

TEST_F(RemoteInstrument, NumericSettingsTakeMinMaxDefAndEveryNumberForm) {
  ASSERT_TRUE(client->Send("FREQ:SPAN 10MHZ"));
  // The centre may go anywhere in range: the span is narrowed to fit.
  EXPECT_EQ(Query("FREQ:CENT? MIN;CENT? MAX;CENT? DEF;STAR? DEF;STOP? DEF"),
            "0;1000000000;500000000;0;1000000000");
  EXPECT_EQ(Query("FREQ:SPAN? MIN;SPAN? MAX;SPAN? DEF"), "0;1000000000;1000000000");
  EXPECT_EQ(Query("SWE:TIME? MIN;TIME? MAX;TIME? DEF"), "0.03;1;0.2");
  EXPECT_EQ(Query("BAND? MIN;BAND? MAX;BAND? DEF;:BAND:VID? MIN;VID? MAX;VID? DEF"),
            "12000;1000000;1000000;1000;300000;300000");
  EXPECT_EQ(Query("DISP:TRAC:Y:RLEV? MIN;RLEV? MAX"), "-20;20");
  EXPECT_EQ(Query("AVER:COUN? MIN;COUN? MAX;COUN? DEF"), "1;64;1");

  EXPECT_EQ(Query("FREQ:CENT MAX;CENT?;SPAN?"), "1000000000;0");
  EXPECT_EQ(Query("FREQ:CENT minimum;CENT?"), "0");
  EXPECT_EQ(Query("SYST:ERR?").substr(0, 5), "-221,");  // the span narrowed for MAX
  EXPECT_EQ(Query("FREQ:CENT DEF;SPAN DEF;SPAN?;CENT?"), "1000000000;500000000");
  ASSERT_TRUE(client->Send("*CLS;:FREQ:SPAN 10 MHZ"));
  EXPECT_EQ(Query("SWE:TIME MIN;TIME?"), "0.03");
  EXPECT_EQ(Query("SWE:TIME DEF;TIME?"), "0.2");
  EXPECT_EQ(Query("AVER:COUN MAX;COUN?"), "64");
  EXPECT_EQ(Query("AVER:COUN #B100;COUN?"), "4");
  EXPECT_EQ(Query("FREQ:CENT 4 E 8;CENT?"), "400000000");
  EXPECT_EQ(Query("FREQ:CENT #H19DD1800;CENT?"), "433920000");
  EXPECT_EQ(Query("SYST:ERR?"), "0,\"No error\"");

  EXPECT_EQ(ErrorAfter("SWE:TIME 10 HZ"), "-131,\"Invalid suffix;10 HZ\"");
  EXPECT_EQ(ErrorAfter("AVER:COUN 4 MHZ"), "-138,\"Suffix not allowed;4 MHZ\"");
  EXPECT_EQ(ErrorAfter("FREQ:CENT BIG"), "-104,\"Data type error;BIG\"");

  // A number as a boolean: anything but zero is ON.
  EXPECT_EQ(Query("INIT:CONT 0;CONT?"), "0");
  EXPECT_EQ(Query("INIT:CONT 100;CONT?"), "1");
  EXPECT_EQ(Query("SYST:ERR?"), "0,\"No error\"");
}

TEST_F(RemoteInstrument, MalformedOrHugeInputLeavesTheInstrumentWorking) {
  // Separate connections take the abuse, so the fixture's client can show afterwards that the
  // server still answers.
  SocketClient flood(remote->Port());
  // No newline and nearly twice the 4096 byte limit: the server has to close the connection, not
  // go on collecting.
  ASSERT_TRUE(flood.SendRaw(std::string(8000, 'A')));
  EXPECT_TRUE(flood.ClosedByServer(5s, Pump()));
  SocketClient block(remote->Port());
  // The block header announces nearly a billion bytes that never come; the server must refuse on
  // the announced length.
  ASSERT_TRUE(block.SendRaw("HCOP #9999999999"));
  EXPECT_TRUE(block.ClosedByServer(5s, Pump()));

  // The length is given explicitly. The line mixes control characters, empty commands and an
  // unclosed quote, and the newline ends it.
  ASSERT_TRUE(client->SendRaw(std::string("\x01\x02;;:::;\"\n", 10)));
  // Only the presence of an error is required, not which one.
  EXPECT_NE(Query("SYST:ERR?").substr(0, 2), "0,");
  ASSERT_TRUE(client->Send("INIT:CONT OFF"));
  EXPECT_EQ(Query("INIT;*OPC?"), "1");
  EXPECT_EQ(Query("*IDN?").substr(0, 8), "ORV7300,");
}

TEST_F(RemoteInstrument, FileNamesStayInTheWorkingDirectory) {
  std::filesystem::path saved;
  // Set after the server has started; the command finds it because the hook is looked up when
  // used.
  remote->Hooks().saveImage = [&saved](const std::filesystem::path& p) {
    saved = p;
    return std::string();
  };
  EXPECT_EQ(ErrorAfter("MMEM:STOR:STAT '../escape.cfg'"),
            "-257,\"File name error;outside the working directory\"");
  EXPECT_EQ(ErrorAfter("HCOP '/etc/shot.png'"),
            "-257,\"File name error;outside the working directory\"");
  EXPECT_EQ(ErrorAfter("HCOP 'shot.png'"), "0,\"No error\"");
  // The handler passes on the resolved path, so the expected one is resolved too, in case the
  // temporary directory is a link.
  EXPECT_EQ(saved, std::filesystem::weakly_canonical(workDir / "shot.png"));
  EXPECT_EQ(ErrorAfter("MMEM:STOR:TRAC 1,'trace.spn'").substr(0, 5), "-200,");
  ASSERT_TRUE(client->Send("SYST:EXIT"));
  // Answered after SYST:EXIT on the same connection, so the hook has run by the time the flag is
  // checked.
  EXPECT_EQ(Query("*OPC?"), "1");
  EXPECT_TRUE(exitAsked);
}

// A lab script's status polling: *OPC sets OPC once the sweep is drawn,
// ESB and MSS follow in the Status Byte, each error sets its event bit, and
// another connection's registers are its own.
TEST_F(RemoteInstrument, StatusRegistersFollowWhatHappens) {
  EXPECT_EQ(Query("SYST:VERS?;*TST?"), "1999.0;0");
  ASSERT_TRUE(client->Send("INIT:CONT OFF;:FREQ:SPAN 10 MHZ;CENT 433.92 MHZ"));
  ASSERT_TRUE(client->Send("*CLS;*ESE 1;*SRE 32"));
  EXPECT_EQ(Query("*ESE?;*SRE?"), "1;32");
  ASSERT_TRUE(client->Send("INIT:IMM;*OPC"));
  int stb = 0;
  for (int i = 0; i < 2000 && (stb & 32) == 0; ++i) stb = std::stoi(Query("*STB?"));
  EXPECT_EQ(stb & (32 | 64), 32 | 64) << stb;
  EXPECT_EQ(Query("*ESR?"), "1");
  EXPECT_EQ(Query("*ESR?;*STB?"), "0;16");  // MAV: the first answer waits to be sent
  EXPECT_GT(Numbers(Query("TRAC?")).size(), 100u);

  // Errors: CME for a command error, EXE for an execution error; the
  // queue's count, EAV in the Status Byte, MAV while an answer waits.
  ASSERT_TRUE(client->Send("*ESE 255;FOO"));
  ASSERT_TRUE(client->Send("FREQ:CENT 2 GHZ"));
  EXPECT_EQ(Query("SYST:ERR:COUN?;*STB?"), "2;116");  // EAV, MAV, ESB and MSS
  EXPECT_EQ(Query("*ESR?"), "48");
  EXPECT_EQ(Query("SYST:ERR:ALL?"),
            "-113,\"Undefined header;FOO\",-222,\"Data out of range;applied 995000000 Hz\"");
  EXPECT_EQ(Query("SYST:ERR:ALL?;:SYST:ERR:COUN?"), "0,\"No error\";0");
  ASSERT_TRUE(client->Send("*ESE 256"));
  EXPECT_EQ(Query("SYST:ERR?"), "-222,\"Data out of range;0 to 255\"");

  // The other connection has registers of its own.
  SocketClient other(remote->Port());
  EXPECT_EQ(Query(other, "*ESE?;*ESR?;SYST:ERR:COUN?"), "0;0;0");
}

TEST_F(RemoteInstrument, OperationAndQuestionableRegistersReportTheInstrument) {
  // Held in single-sweep mode: waiting for a trigger.
  ASSERT_TRUE(client->Send("INIT:CONT OFF;:FREQ:SPAN 10 MHZ;CENT 433.92 MHZ"));
  EXPECT_EQ(Query("INIT;*OPC?"), "1");
  EXPECT_EQ(Query("STAT:OPER:COND?"), "32");
  // The end of each sweep counted (NTR), not its start.
  Query("STAT:OPER:PTR 0;NTR 8;ENAB 8;:STAT:OPER?");  // events so far cleared
  EXPECT_EQ(Query("STAT:OPER:PTR?;NTR?;ENAB?"), "0;8;8");
  EXPECT_EQ(Query("STAT:OPER?"), "0");
  EXPECT_EQ(Query("INIT;*OPC?"), "1");
  EXPECT_EQ(Query("*STB?"), "128");  // the OPERation summary
  EXPECT_EQ(Query("STAT:OPER?;:STAT:OPER?"), "8;0");

  // UNCAL: the widest span swept in 30 ms.
  EXPECT_EQ(Query("STAT:QUES:COND?"), "0");
  ASSERT_TRUE(client->Send("STAT:QUES:ENAB 65535;:FREQ:CENT 500 MHZ;SPAN 1 GHZ;:SWE:TIME 0.03"));
  EXPECT_EQ(Query("STAT:QUES:COND?"), "256");
  ASSERT_TRUE(client->Send("SWE:TIME 1"));
  EXPECT_EQ(Query("STAT:QUES:COND?;:STAT:QUES?;:STAT:QUES?"), "0;256;0");
  // A frequency not applied as asked.
  ASSERT_TRUE(client->Send("*CLS;:FREQ:CENT 990 MHZ"));
  EXPECT_EQ(Query("STAT:QUES:COND?;*STB?"), "32;28");  // EAV, MAV, the QUEStionable summary
  ASSERT_TRUE(client->Send("FREQ:SPAN 10 MHZ"));
  EXPECT_EQ(Query("STAT:QUES:COND?"), "0");

  ASSERT_TRUE(client->Send("STAT:PRES"));
  EXPECT_EQ(Query("STAT:OPER:ENAB?;PTR?;NTR?;:STAT:QUES:ENAB?"), "0;32767;0;0");
}

// Bench analysers keep the centre asked for and narrow the span so that
// start and stop stay in range; start/stop pairs take the narrowest span
// of the ring that covers them. Either order of a pair gives one plan.
TEST_F(RemoteInstrument, FrequenciesFollowTheBenchConventions) {
  const std::string narrowed = "-221,\"Settings conflict;applied span ";
  const std::string kept = " Hz to keep start and stop within 0 to 1 GHz\"";
  const auto applied = [](const char* start, const char* stop, const char* span) {
    return fmt::format(
        "-221,\"Settings conflict;applied start {} Hz, stop {} Hz (span {} Hz of the span ring)\"",
        start, stop, span);
  };
  const struct {
    const char* commands;
    double centre, span;
    std::string errors;  // each adjustment as it was made
  } cases[] = {
      {"FREQ:CENT 433.92MHZ;SPAN 10MHZ", 433.92e6, 10e6, narrowed + "500000000" + kept},
      {"FREQ:SPAN 10MHZ;CENT 433.92MHZ", 433.92e6, 10e6, "0,\"No error\""},
      {"FREQ:CENT 980MHZ;SPAN 100MHZ", 980e6, 20e6,
       narrowed + "20000000" + kept + "," + narrowed + "20000000" + kept},
      {"FREQ:SPAN 100MHZ;CENT 980MHZ", 980e6, 20e6, narrowed + "20000000" + kept},
      {"FREQ:SPAN 5MHZ;CENT 1000MHZ", 1000e6, 0, narrowed + "0" + kept},
      // From 0-1000 MHz: the first edge alone is adjusted too.
      {"FREQ:STAR 100MHZ;STOP 130MHZ", 115e6, 50e6,
       applied("0", "1000000000", "1000000000") + "," +
           applied("90000000", "140000000", "50000000")},
      {"FREQ:STOP 130MHZ;STAR 100MHZ", 115e6, 50e6,
       applied("0", "200000000", "200000000") + "," + applied("90000000", "140000000", "50000000")},
      {"FREQ:STAR 0;STOP 300MHZ", 250e6, 500e6, applied("0", "500000000", "500000000")},
      {"FREQ:STAR 420MHZ;STOP 440MHZ", 430e6, 20e6, applied("0", "1000000000", "1000000000")},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(client->Send("*RST;*CLS"));
    ASSERT_TRUE(client->Send(c.commands));
    EXPECT_NEAR(std::stod(Query("FREQ:CENT?")), c.centre, 1) << c.commands;
    EXPECT_EQ(std::stod(Query("FREQ:SPAN?")), c.span) << c.commands;
    EXPECT_EQ(Query("SYST:ERR:ALL?"), c.errors) << c.commands;
  }
  // The scene's carrier where it is, in the order bench scripts use.
  ASSERT_TRUE(client->Send("*RST;:INIT:CONT OFF;:FREQ:CENT 433.92MHZ;SPAN 10MHZ;:BAND 120 KHZ"));
  EXPECT_EQ(Query("INIT;*OPC?"), "1");
  const std::vector<double> levels = Numbers(Query("TRAC?"));
  const std::vector<double> hz = Numbers(Query("TRAC:X?"));
  ASSERT_EQ(levels.size(), hz.size());
  const auto peak = std::max_element(levels.begin(), levels.end()) - levels.begin();
  EXPECT_NEAR(hz[static_cast<std::size_t>(peak)], 433.92e6, 0.05e6);
}

// Unplugged: the sweep waited for fails instead of completing, traces are
// refused rather than old ones handed out, QUEStionable says why; plugged
// back, the next command that needs the module brings it up again.
TEST_F(RemoteInstrument, ALostModuleNeverReportsASweepAndComesBackOnTheNextCommand) {
  ASSERT_TRUE(client->Send("INIT:CONT OFF;:FREQ:SPAN 10 MHZ;CENT 433.92 MHZ"));
  EXPECT_EQ(Query("INIT;*OPC?"), "1");
  ASSERT_EQ(Numbers(Query("CALC:MARK:MAX?")).size(), 2u);
  ASSERT_TRUE(client->Send("*CLS;*ESE 16;STAT:QUES:ENAB 512"));

  plug.Unplug();
  ASSERT_TRUE(client->Send("INIT:CONT ON"));  // a sweep meets the gone bridge
  AwaitModuleDown();
  EXPECT_EQ(Query("INIT;*OPC?;*IDN?").substr(0, 8), "ORV7300,");  // no "1" before it
  EXPECT_EQ(Query("SYST:ERR:ALL?"),
            "-200,\"Execution error;the module is not connected\","
            "-200,\"Execution error;no sweep: the module is not connected\"");
  ASSERT_TRUE(client->Send("INIT;*OPC"));
  EXPECT_EQ(Query("*ESR?"), "16");
  EXPECT_EQ(Query("STAT:QUES:COND?;*STB?"), "512;28");  // EAV, MAV, the QUEStionable summary
  ASSERT_TRUE(client->Send("*CLS"));
  for (const char* query : {"TRAC?", "TRAC:X?", "CALC:MARK:MAX?", "CALC:PEAK:TABL?"}) {
    EXPECT_EQ(Query(std::string(query) + ";*OPC?"), "1") << query;  // no data before it
    EXPECT_EQ(Query("SYST:ERR?"), "-230,\"Data stale;the module was lost: no trace drawn since\"")
        << query;
  }

  plug.Plug();
  ASSERT_TRUE(client->Send("FREQ:CENT 300 MHZ"));
  EXPECT_EQ(Query("SYST:ERR?"), "0,\"No error\"");
  EXPECT_NE(in().module.ComI2C, 0);
  EXPECT_EQ(Query("STAT:QUES:COND?"), "0");
  ASSERT_TRUE(client->Send("INIT:CONT OFF"));
  EXPECT_EQ(Query("INIT;*OPC?"), "1");
  EXPECT_DOUBLE_EQ(Numbers(Query("TRAC:X?")).front(), 295e6);
}

}  // namespace
}  // namespace orv::remote

namespace orv::remote {
namespace {

// Five carriers whose order by level differs from their order in
// frequency, a noise-like band and a floor raised well above the
// detector's own noise (noise figure 45 dB), so the noise marker reads the
// thermal floor.
sim::SimulationSetup MarkerScene() {
  return sim::setupFromJson(nlohmann::json::parse(R"({
      "identity": 3, "noise_figure_db": 45, "seed": 4,
      "emitters": [{"type": "cw", "freq_mhz": 410, "level_dbm": -40.0},
                   {"type": "cw", "freq_mhz": 430, "level_dbm": -25.0},
                   {"type": "cw", "freq_mhz": 452, "level_dbm": -60.0},
                   {"type": "cw", "freq_mhz": 470, "level_dbm": -33.0},
                   {"type": "cw", "freq_mhz": 491, "level_dbm": -50.0},
                   {"type": "band", "center_mhz": 690, "width_mhz": 7.6, "level_dbm": -30}]})"),
                            "marker scene");
}

class RemoteMarkers : public RemoteInstrument {
 protected:
  RemoteMarkers() : RemoteInstrument(MarkerScene()) {}
  double Number(std::string_view query) { return std::stod(Query(query)); }
};

TEST_F(RemoteMarkers, PeakSearchStepsThroughTheCarriersByLevelAndSide) {
  // The narrow video filter keeps the floor's ripple below the excursion.
  ASSERT_EQ(Query("INIT:CONT OFF;:BAND:VID 1KHZ;:FREQ:CENT 450MHZ;SPAN 100MHZ;:INIT;*OPC?;*CLS"),
            "1");
  // Each marker lands on the carrier's highest point, within a point of it.
  const auto at = [this](std::string_view line) { return std::round(Number(line) / 1e6); };
  std::vector<double> order{at("CALC:MARK:MAX:PEAK;:CALC:MARK:X?")};
  for (int i = 0; i < 4; ++i) order.push_back(at("CALC:MARK:MAX:NEXT;:CALC:MARK:X?"));
  EXPECT_EQ(order, (std::vector<double>{430, 470, 410, 491, 452}));
  EXPECT_EQ(Query("CALC:MARK:MAX:NEXT;:SYST:ERR?"),
            "-221,\"Settings conflict;CALC:MARK:MAX:NEXT: no peak found\"");
  // Right and left of the lowest carrier; marker 2 switches the pair on.
  EXPECT_EQ(at("CALC:MARK2:X 452MHZ;MAX:RIGH;:CALC:MARK2:X?"), 470);
  EXPECT_EQ(at("CALC:MARK2:MAX:LEFT;:CALC:MARK2:MAX:LEFT;:CALC:MARK2:X?"), 430);
  EXPECT_NEAR(Number("CALC:MARK2:Y?"), -25.0, 1.5);
  // A threshold above the weaker carriers leaves the three strongest.
  EXPECT_EQ(at("CALC:MARK:PEAK:THR -45;:CALC:MARK:MAX;:CALC:MARK:MAX:NEXT;:CALC:MARK:MAX:NEXT;"
               ":CALC:MARK:X?"),
            410);
  EXPECT_EQ(Query("CALC:MARK:MAX:NEXT;:SYST:ERR?").substr(0, 4), "-221");
  // Marker to centre.
  EXPECT_EQ(std::round(Number("CALC:MARK2:CENT;:FREQ:CENT?") / 1e6), 430);
}

TEST_F(RemoteMarkers, FeedThroughIsLeftOutOfTheMaximumUntilSwitchedBack) {
  ASSERT_EQ(Query("INIT:CONT OFF;:FREQ:SPAN 1000MHZ;:INIT;*OPC?"), "1");
  const auto maximum = Numbers(Query("CALC:MARK:MAX?"));
  ASSERT_EQ(maximum.size(), 2u);
  EXPECT_NEAR(maximum[0], 430e6, 1e6);
  ASSERT_EQ(Query("CALC:MARK:PEAK:IGN OFF;:INIT;*OPC?"), "1");
  EXPECT_EQ(Numbers(Query("CALC:MARK:MAX?")).at(0), 0.0);
}

// The noise corrections hold for the log of the noise averaged by the
// narrowest video filter, as a bench analyser's noise marker wants an
// averaging detector. The span comes first: it decides which filters the
// plan allows.
TEST_F(RemoteMarkers, NoiseDensityAndChannelPower) {
  struct Case {
    const char* span;
    const char* rbw;
  };
  for (const Case c : {Case{"20MHZ", "1MHZ"}}) {
    SCOPED_TRACE(c.rbw);
    ASSERT_EQ(Query(fmt::format("INIT:CONT OFF;:FREQ:CENT 690MHZ;SPAN {};:BAND {};:BAND:VID 1KHZ;"
                                ":INIT;*OPC?;*CLS",
                                c.span, c.rbw)),
              "1");
    // Markers 2 and 3 a little outside the band's edges.
    ASSERT_TRUE(client->Send("CALC:MARK2:X 685.5MHZ;:CALC:MARK3:X 694.5MHZ"));
    EXPECT_NEAR(Number("CALC:MARK:FUNC:BPOW?"), -30.0, 1.0);
    // Away from the band: the thermal floor, -174 dBm/Hz + 45 dB.
    EXPECT_EQ(Query("CALC:MARK:X 681MHZ;FUNC:NOIS ON;:CALC:MARK:FUNC:NOIS?"), "1");
    EXPECT_NEAR(Number("CALC:MARK:Y?"), -129.0, 1.5);
    EXPECT_EQ(Query("CALC:MARK:FUNC:NOIS OFF;:SYST:ERR?"), "0,\"No error\"");
  }
}

// The occupied bandwidth wants a filter narrow against the signal: the
// 1 MHz filter widens a 7.6 MHz band by its own skirts.
TEST_F(RemoteMarkers, OccupiedBandwidthWithTheNarrowFilter) {
  ASSERT_EQ(Query("INIT:CONT OFF;:FREQ:CENT 690MHZ;SPAN 10MHZ;:BAND 120KHZ;:INIT;*OPC?"), "1");
  ASSERT_TRUE(client->Send("CALC:MARK2:X 685.5MHZ;:CALC:MARK3:X 694.5MHZ"));
  const auto x = Numbers(Query("TRAC:X?"));
  ASSERT_GT(x.size(), 2u);
  EXPECT_NEAR(Number("CALC:MARK:FUNC:OBW?"), 0.99 * 7.6e6, x[1] - x[0]);
  EXPECT_EQ(Query("CALC:MARK3:X?"), "694500000");
}

TEST_F(RemoteMarkers, TraceModesBySettingName) {
  EXPECT_EQ(Query("TRAC:MODE?"), "WRIT");
  EXPECT_EQ(Query("TRAC:MODE MINHold;:TRAC:MODE?"), "MINH");
  EXPECT_EQ(Query("TRAC:MODE SIDEWAYS;:SYST:ERR?").substr(0, 4), "-224");
  EXPECT_EQ(Query("TRAC:MODE?"), "MINH");
}

}  // namespace
}  // namespace orv::remote
