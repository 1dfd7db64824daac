// SPDX-License-Identifier: GPL-3.0-or-later
#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "sim/module/simulation_setup.h"

namespace sim {
namespace {

using nlohmann::json;

// Reads one object of the scene, naming each field by its path for messages.
class Reader {
 public:
  // Keeps references to the object and the source name, so both must outlive the reader; only the
  // path is its own copy.
  Reader(const json& object, std::string path, const std::string& source)
      : object_(object), path_(std::move(path)), source_(source) {
    // Checked once here, because the key lookups in the other methods rely on an object. An empty
    // path marks the top level, which has no field name to report.
    if (!object_.is_object()) fail(path_.empty() ? "(top level)" : path_, "must be an object");
  }

  // Never returns, so the checks below can use the value right after a failed test without an else
  // branch.
  [[noreturn]] void fail(const std::string& field, std::string_view problem) const {
    throw SceneError(fmt::format("{}: field \"{}\" {}", source_, field, problem));
  }

  // Under the path "emitters[2]" the key "freq_mhz" becomes "emitters[2].freq_mhz"; at the top
  // level the key stands alone.
  std::string field(std::string_view key) const {
    return path_.empty() ? std::string(key) : fmt::format("{}.{}", path_, key);
  }

  // Without this check a misspelt optional key would pass unnoticed and its default would apply.
  // It throws at the first unknown key.
  void allowOnly(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : object_.items()) {
      bool known = false;
      for (std::string_view k : keys) known = known || k == key;
      if (!known) fail(field(key), "is not a known key");
    }
  }

  bool has(std::string_view key) const { return object_.contains(key); }
  const json& raw(std::string_view key) const { return object_.at(key); }

  // Both bounds are inclusive, and whole numbers are accepted as well as fractions.
  double number(std::string_view key, double low, double high) const {
    const json& value = require(key);
    if (!value.is_number()) fail(field(key), "must be a number");
    const double x = value.get<double>();
    // NaN fails neither comparison, so it needs the separate finiteness test.
    if (!std::isfinite(x) || x < low || x > high) {
      fail(field(key), fmt::format("must lie between {} and {}", low, high));
    }
    return x;
  }
  // The fallback stands in only for an absent key and is not range-checked; a key present with
  // null is still an error.
  double number(std::string_view key, double low, double high, double fallback) const {
    return has(key) ? number(key, low, high) : fallback;
  }

  std::uint64_t integer(std::string_view key, std::uint64_t high) const {
    const json& value = require(key);
    // The sign is tested first, since -1 read as unsigned would become a huge value. Values above
    // the signed 64-bit maximum turn negative in that test and are refused too, whatever the
    // limit. A value written 3.0 is not an integer here.
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
        value.get<std::uint64_t>() > high) {
      fail(field(key), fmt::format("must be a whole number from 0 to {}", high));
    }
    return value.get<std::uint64_t>();
  }

  bool flag(std::string_view key) const {
    const json& value = require(key);
    if (!value.is_boolean()) fail(field(key), "must be true or false");
    return value.get<bool>();
  }

  std::string text(std::string_view key) const {
    const json& value = require(key);
    if (!value.is_string()) fail(field(key), "must be a string");
    return value.get<std::string>();
  }

 private:
  const json& require(std::string_view key) const {
    if (!has(key)) fail(field(key), "is missing");
    return object_.at(key);
  }

  const json& object_;
  std::string path_;
  const std::string& source_;
};

// As an upper bound this leaves only the finiteness test and the lower bound in force.
constexpr double kHuge = std::numeric_limits<double>::max();
constexpr double kMaxMhz = 3000.0;
constexpr double kMaxPeriodMs = 1e6;
// A delay of more than one longest period adds nothing.
constexpr double kMaxDelayUs = 1000.0 * kMaxPeriodMs;
constexpr double kLowestDbm = -200.0;
constexpr double kHighestDbm = 40.0;

// The type is read first because it decides which keys are allowed: a width_us on a "cw" emitter
// is an error. The values are listed in the order of the struct's fields, which the brace
// initialisers depend on.
void readEmitter(const Reader& r, Scene& scene) {
  const std::string type = r.text("type");
  if (type == "cw") {
    r.allowOnly({"type", "freq_mhz", "level_dbm"});
    scene.cw.push_back(
        {r.number("freq_mhz", 0.0, kMaxMhz), r.number("level_dbm", kLowestDbm, kHighestDbm)});
  } else if (type == "pulsed") {
    r.allowOnly({"type", "freq_mhz", "level_dbm", "period_ms", "width_us", "delay_us"});
    // The lower limit on the period keeps it above zero, as the scene divides time by it to find
    // the pulse phase. Only the delay may be left out.
    PulsedEmitter p{r.number("freq_mhz", 0.0, kMaxMhz),
                    r.number("level_dbm", kLowestDbm, kHighestDbm),
                    r.number("period_ms", 1e-3, kMaxPeriodMs), r.number("width_us", 1e-3, kHuge),
                    r.number("delay_us", 0.0, kMaxDelayUs, 0.0)};
    // The factor turns milliseconds into microseconds: a 10 ms period needs a width below 10000
    // µs. At equality the carrier would never switch off, so that is refused as well.
    if (p.widthUs >= 1000.0 * p.periodMs) r.fail(r.field("width_us"), "must be below the period");
    scene.pulsed.push_back(p);
  } else if (type == "band") {
    r.allowOnly({"type", "center_mhz", "width_mhz", "level_dbm"});
    scene.bands.push_back({r.number("center_mhz", 0.0, kMaxMhz),
                           r.number("width_mhz", 1e-3, kMaxMhz),
                           r.number("level_dbm", kLowestDbm, kHighestDbm)});
  } else {
    r.fail(r.field("type"), "must be \"cw\", \"pulsed\" or \"band\"");
  }
}

// Overwrites only the faults whose keys are present; the others keep the values they came in with.
void readFaults(const Reader& r, Faults& faults) {
  r.allowOnly({"no_bridge", "signature", "unplug_after_writes", "corrupt_answers"});
  if (r.has("no_bridge")) faults.no_bridge = r.flag("no_bridge");
  // The limit of 255 makes the narrowing to a byte lossless.
  if (r.has("signature")) faults.signature = static_cast<std::uint8_t>(r.integer("signature", 255));
  if (r.has("unplug_after_writes")) {
    faults.unplug_after_writes =
        r.integer("unplug_after_writes", std::numeric_limits<std::int64_t>::max());
  }
  if (r.has("corrupt_answers")) faults.corrupt_answers = r.flag("corrupt_answers");
}

}  // namespace

SimulationSetup setupFromJson(const json& document, const std::string& source) {
  const Reader top(document, "", source);
  top.allowOnly({"identity", "noise_figure_db", "drift", "emitters", "faults", "seed"});
  SimulationSetup setup;
  // A scene without an identity simulates variant 3, not the variant 2 that a default ModuleBuild
  // carries.
  const auto identity =
      static_cast<std::uint8_t>(top.has("identity") ? top.integer("identity", 255) : 3);
  // Replaces the whole build, so it must come before the seed is set or the seed would be lost.
  setup.build = moduleBuildFor(identity);
  if (top.has("seed")) {
    setup.build.noiseSeed = top.integer("seed", std::numeric_limits<std::int64_t>::max());
  }
  setup.scene.noiseFigureDb = top.number("noise_figure_db", 0.0, 60.0, 25.0);
  if (top.has("drift")) {
    const Reader drift(top.raw("drift"), "drift", source);
    drift.allowOnly({"amplitude_db", "period_s"});
    // Drift is optional as a whole, but once given it needs both fields.
    setup.scene.drift = {drift.number("amplitude_db", -10.0, 10.0),
                         drift.number("period_s", 1e-3, kHuge)};
  }
  if (top.has("emitters")) {
    const json& list = top.raw("emitters");
    if (!list.is_array()) top.fail("emitters", "must be a list");
    // Indices in messages count from 0, so the first emitter is "emitters[0]". An empty list is
    // valid and leaves just the noise floor and the module's own effects.
    for (std::size_t i = 0; i < list.size(); ++i) {
      readEmitter(Reader(list[i], fmt::format("emitters[{}]", i), source), setup.scene);
    }
  }
  if (top.has("faults")) readFaults(Reader(top.raw("faults"), "faults", source), setup.faults);
  return setup;
}

// Turns the JSON library's parse errors into SceneError, so callers see one error type for bad
// syntax and bad fields. Empty text counts as bad syntax.
SimulationSetup parseSceneText(std::string_view text, const std::string& source) {
  json document;
  try {
    document = json::parse(text);
  } catch (const json::exception& e) {
    // Also a number too large for a double (out_of_range).
    throw SceneError(fmt::format("{}: not valid JSON ({})", source, e.what()));
  }
  return setupFromJson(document, source);
}

// The path doubles as the source name that opens each error message.
SimulationSetup loadSceneFile(const std::filesystem::path& path) {
  const std::string source = path.string();
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SceneError(fmt::format("{}: cannot be opened", source));
  std::ostringstream text;
  text << in.rdbuf();
  return parseSceneText(text.str(), source);
}

}  // namespace sim
