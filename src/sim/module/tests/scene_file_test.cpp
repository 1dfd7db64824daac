// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "sim/module/resolution_filter.h"
#include "sim/module/scene.h"
#include "sim/module/simulation_setup.h"

namespace sim {
namespace {

using nlohmann::json;

// Checks how scene documents become a SimulationSetup, and what happens when they cannot. Parsed
// JSON goes straight to setupFromJson(), while the tests on broken files write a temporary file
// and use loadSceneFile(), so that reading and parsing are covered too. Refusals must arrive as
// SceneError with a message that leads the user to the mistake. The last two tests leave files
// aside and look at pulse timing and the built-in city scene.
TEST(SceneFile, ReadsTheDocumentedExample) {
  const json doc = json::parse(R"({"identity": 3, "noise_figure_db": 25,
    "drift": {"amplitude_db": 2.0, "period_s": 600},
    "emitters": [{"type": "cw", "freq_mhz": 433.92, "level_dbm": -37.0},
      {"type": "pulsed", "freq_mhz": 868.3, "level_dbm": -40, "period_ms": 10, "width_us": 100},
      {"type": "band", "center_mhz": 690, "width_mhz": 7.6, "level_dbm": -60}],
    "faults": {"signature": 0, "unplug_after_writes": 12, "corrupt_answers": true}})");
  const SimulationSetup setup = setupFromJson(doc, "a.json");
  EXPECT_EQ(setup.build.identity, 3);
  // The document holds the integer 25, so whole numbers must be accepted where a double is stored.
  EXPECT_DOUBLE_EQ(setup.scene.noiseFigureDb, 25.0);
  EXPECT_DOUBLE_EQ(setup.scene.drift.amplitudeDb, 2.0);
  ASSERT_EQ(setup.scene.cw.size(), 1u);
  EXPECT_DOUBLE_EQ(setup.scene.cw[0].freqMhz, 433.92);
  ASSERT_EQ(setup.scene.pulsed.size(), 1u);
  EXPECT_DOUBLE_EQ(setup.scene.pulsed[0].widthUs, 100.0);
  ASSERT_EQ(setup.scene.bands.size(), 1u);
  EXPECT_DOUBLE_EQ(setup.scene.bands[0].widthMhz, 7.6);
  EXPECT_EQ(setup.faults.signature, 0);
  EXPECT_EQ(setup.faults.unplug_after_writes, 12u);
  EXPECT_TRUE(setup.faults.corrupt_answers);
  // The document does not mention this fault, so it keeps its default.
  EXPECT_FALSE(setup.faults.no_bridge);
}

// The reader refuses a negative identity, as the next test shows, but passes 4 through unchanged;
// limiting it here would keep the module's own check from being exercised.
TEST(SceneFile, OutOfRangeIdentityIsKeptForTheModuleCheck) {
  EXPECT_EQ(setupFromJson(json::parse(R"({"identity": 4})"), "s.json").build.identity, 4);
}

// Each text has one mistake, and the message must hold both the source name and the quoted path of
// the field. Paths count array elements from zero, so a fault in the second emitter is reported as
// emitters[1]. The width case is refused because 2000 us does not fit in a 1 ms period.
TEST(SceneFile, BadFieldsNameTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* field;
  };
  for (
      const Case& c : {
          Case{R"({"noise_figure_db": "high"})", "\"noise_figure_db\""},
          Case{R"({"identity": -1})", "\"identity\""},
          Case{
              R"({"emitters": [{"type": "cw", "freq_mhz": 1, "level_dbm": 0}, {"type": "cw", "level_dbm": 0}]})",
              "\"emitters[1].freq_mhz\" is missing"},
          Case{R"({"emitters": [{"type": "chirp"}]})", "\"emitters[0].type\""},
          Case{R"({"emitters": [{"type": "pulsed", "freq_mhz": 1, "level_dbm": 0,
                  "period_ms": 1, "width_us": 2000}]})",
               "\"emitters[0].width_us\""},
          Case{R"({"drift": {"amplitude_db": 1}})", "\"drift.period_s\""},
          Case{R"({"faults": {"no_bridge": 1}})", "\"faults.no_bridge\""},
          Case{R"({"emiters": []})", "\"emiters\" is not a known key"},
          // Found by fuzzing: accepted, it then held the simulator at full load.
          Case{R"({"emitters": [{"type": "pulsed", "freq_mhz": 1, "level_dbm": 0,
                  "period_ms": 1, "width_us": 2, "delay_us": 1.7e308}]})",
               "\"emitters[0].delay_us\""},
      }) {
    try {
      setupFromJson(json::parse(c.text), "scenes/bad.json");
      // Reached only when the document was accepted; without it such a case would pass unnoticed.
      ADD_FAILURE() << c.text;
    } catch (const SceneError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("scenes/bad.json"), std::string::npos) << message;
      EXPECT_NE(message.find(c.field), std::string::npos) << message;
    }
  }
}

TEST(SceneFile, UnreadableOrMalformedFilesAreNamed) {
  const std::string path = ::testing::TempDir() + "broken_scene.json";
  // The temporary stream closes at the end of this statement, so the text is on disk before it is
  // loaded.
  std::ofstream(path) << R"({"identity": 3,)";
  EXPECT_THROW(
      {
        try {
          loadSceneFile(path);
        } catch (const SceneError& e) {
          EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
          // Rethrown so that EXPECT_THROW still sees the exception after its message has been
          // checked.
          throw;
        }
      },
      SceneError);
  EXPECT_THROW(loadSceneFile(::testing::TempDir() + "missing_scene.json"), SceneError);
}

// Found by fuzzing: a number beyond a double's range ended the program.
TEST(SceneFile, NumberBeyondADoubleIsRefusedAsMalformed) {
  // The largest double is about 1.8e308, so both numbers overflow. The JSON library reports that
  // as out_of_range, not parse_error, so a loader that caught only the latter would let it escape.
  for (const char* text : {R"({"noise_figure_db": 1e999})", R"({"seed": 2e308})"}) {
    const std::string path = ::testing::TempDir() + "huge_scene.json";
    std::ofstream(path) << text;
    try {
      loadSceneFile(path);
      ADD_FAILURE() << text;
    } catch (const SceneError& e) {
      EXPECT_NE(std::string(e.what()).find("not valid JSON"), std::string::npos) << e.what();
    }
  }
}

// Pulse edges far from t = 0 are found in one step, not by stepping period by period.
TEST(SceneTiming, PulseEdgesLongAfterTheStart) {
  Scene scene;
  // One pulse of 100 us every 1 ms, the first after a delay of 1e9 us, which is 1000 s.
  scene.pulsed.push_back({100.0, -30.0, 1.0, 100.0, 1e9});
  const ResolutionFilter filter = ResolutionFilter::forCode(0);
  const double t = 1e9 * 1e-6 + 5000.00005;  // 50 us into a pulse, 5000 s after the first
  const std::optional<double> next = scene.nextChangeAfter(100.0, filter, t);
  ASSERT_TRUE(next.has_value());
  // 50 us of the 100 us pulse have passed, so the next change is its end, 50 us on.
  EXPECT_NEAR(*next - t, 50e-6, 1e-7);
  // The extra nanosecond steps past the edge just found. The next change is the following pulse's
  // start, 1000 - 100 = 900 us later.
  const std::optional<double> after = scene.nextChangeAfter(100.0, filter, *next + 1e-9);
  ASSERT_TRUE(after.has_value());
  EXPECT_NEAR(*after - *next, 900e-6, 1e-7);
}

TEST(CityScene, HoldsBroadcastIsmMobileAndTelevision) {
  const SimulationSetup city = cityScene();
  auto bandNear = [&](double mhz) {
    for (const BandEmitter& b : city.scene.bands) {
      // Accepts a frequency up to 10 MHz outside a band's edge, so the test fixes which services
      // are present without fixing exact channels.
      if (std::abs(b.centerMhz - mhz) <= b.widthMhz / 2 + 10.0) return true;
    }
    return false;
  };
  EXPECT_TRUE(bandNear(98.0));   // FM
  EXPECT_TRUE(bandNear(800.0));  // mobile downlink
  EXPECT_TRUE(bandNear(490.0));  // TV multiplex
  EXPECT_FALSE(city.scene.cw.empty());
  EXPECT_FALSE(city.scene.pulsed.empty());
  EXPECT_DOUBLE_EQ(city.scene.drift.amplitudeDb, 0.0);
}

}  // namespace
}  // namespace sim
