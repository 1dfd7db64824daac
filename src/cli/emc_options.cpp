// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/emc_options.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>

#include <fmt/format.h>

#include "cli/sweep_options.h"
#include "emc/limit_line.h"
#include "emc/table_text.h"

namespace orv::cli {
namespace {

using Setter = std::function<std::optional<std::string>(std::string_view)>;

// Builds a setter that parses its text and passes the number to `store` only when it lies in
// low..high, both ends included. Unparsable text and a number out of range give the same message:
// `--passes 0` ends as "--passes: '0' is not a number of passes from 1 to 1000". The lambda copies
// `name` and `what` as views, so their text must outlive the setter; the callers here pass string
// literals.
Setter Bounded(std::string_view name, double low, double high, std::function<void(double)> store,
               std::string_view what) {
  return [=](std::string_view text) -> std::optional<std::string> {
    const std::optional<double> v = emc::ParseNumber(text);
    if (!v || *v < low || *v > high) {
      return std::string(name) + ": '" + std::string(text) + "' is not " + std::string(what);
    }
    store(*v);
    return std::nullopt;
  };
}

// The range is tested in Bounded before `store` converts to int. `target` is held by reference and
// must outlive the setter.
Setter Whole(std::string_view name, int low, int high, int& target, std::string_view what) {
  return Bounded(
      name, low, high,
      [&target](double v) { target = static_cast<int>(v); }, what);
}

}  // namespace

// Compares whole arguments at every position, so other options may come before `--emc`.
bool IsEmcCommand(std::span<const std::string_view> args) {
  for (std::string_view a : args) {
    if (a == "--emc") return true;
  }
  return false;
}

// The names come from the built-in limits themselves, so a limit added there shows up in the usage
// text without a change here.
std::string EmcUsageLine() {
  std::string names;
  for (const emc::LimitLine& l : emc::BuiltInLimits()) names += (names.empty() ? "" : "|") + l.name;
  return "usage: orv7300-sweep [--sim [--no-pacing]] [--ref 20|0|-20] --emc " + names +
         "|LIMIT_FILE [--from MHz --to MHz] [--correction antenna|cable|amplifier|other:FILE]..."
         " [--passes N] [--margin dB] [--peaks N] [--distance MHz] [--dwell S]"
         " [--table FILE.csv] [--report FILE.pdf [--language fr|en|de|es|it]]";
}

// Flags are handled in the loop, valued options through a table of setters that write straight
// into `o`. The first error ends the parse. Repeating a valued option replaces the earlier value,
// except for `--correction`, which adds a table each time. Rules that span several options are
// tested after the loop, so the order of the arguments does not matter to them.
std::variant<EmcOptions, EmcUsageError> ParseEmcOptions(std::span<const std::string_view> args) {
  EmcOptions o;
  bool limitGiven = false;
  std::map<std::string_view, Setter> valued{
      {"--emc",
       [&](std::string_view v) -> std::optional<std::string> {
         o.limit = v;
         limitGiven = true;
         return std::nullopt;
       }},
      {"--ref",
       [&](std::string_view v) -> std::optional<std::string> {
         // Stores the position of the matching label, not the level, because RunEmcScan hands it
         // to SetCtrlIndex.
         for (int i = 0; i < 3; ++i) {
           if (RefLabel(i) == v) {
             o.refIndex = i;
             return std::nullopt;
           }
         }
         return "--ref: '" + std::string(v) + "' is not one of 20, 0, -20";
       }},
      {"--from", Bounded("--from", 0, 1000, [&](double v) { o.fromMHz = v; },
                         "a frequency from 0 to 1000 MHz")},
      {"--to", Bounded("--to", 0, 1000, [&](double v) { o.toMHz = v; },
                       "a frequency from 0 to 1000 MHz")},
      {"--correction",
       [&](std::string_view v) -> std::optional<std::string> {
         // Splits at the first colon, so the file name may hold further ones: `cable:a:b.csv`
         // gives the kind `cable` and the file `a:b.csv`.
         const auto colon = v.find(':');
         const auto kind = emc::KindFromName(v.substr(0, colon));
         if (colon == std::string_view::npos || !kind || colon + 1 == v.size()) {
           return "--correction: '" + std::string(v) +
                  "' is not KIND:FILE with KIND antenna, cable, amplifier or other";
         }
         o.corrections.emplace_back(*kind, std::string(v.substr(colon + 1)));
         return std::nullopt;
       }},
      {"--passes", Whole("--passes", 1, 1000, o.passes, "a number of passes from 1 to 1000")},
      {"--margin", Bounded("--margin", 0, 60, [&](double v) { o.marginDb = v; },
                           "a margin from 0 to 60 dB")},
      {"--peaks", Whole("--peaks", 1, 100, o.peaks, "a number of suspects from 1 to 100")},
      {"--distance", Bounded("--distance", 0, 1000, [&](double v) { o.distanceMHz = v; },
                             "a distance from 0 to 1000 MHz")},
      {"--dwell", Bounded("--dwell", 1, 60, [&](double v) { o.dwellS = v; },
                          "a dwell from 1 to 60 s")},
      {"--table",
       [&](std::string_view v) -> std::optional<std::string> {
         o.tablePath = v;
         return std::nullopt;
       }},
      {"--language",
       [&](std::string_view v) -> std::optional<std::string> {
         constexpr std::array<std::string_view, 5> kCodes{"fr", "en", "de", "es", "it"};
         for (std::size_t i = 0; i < kCodes.size(); ++i) {
           if (kCodes[i] == v) {
             // The position in kCodes is the stored number, `de` giving 2, so the order must match
             // the numbering documented at EmcOptions::langue.
             o.langue = static_cast<int>(i);
             return std::nullopt;
           }
         }
         return "--language: '" + std::string(v) + "' is not one of fr, en, de, es, it";
       }},
      {"--report",
       [&](std::string_view v) -> std::optional<std::string> {
         o.reportPath = v;
         return std::nullopt;
       }},
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (a == "--sim") {
      o.sim = true;
      continue;
    }
    if (a == "--no-pacing") {
      o.noPacing = true;
      continue;
    }
    const auto it = valued.find(a);
    if (it == valued.end()) return EmcUsageError{fmt::format("'{}' is not a scan option", a)};
    // The next argument is taken as the value whatever it looks like. That lets `--ref -20` work,
    // and it also makes `--emc --sim` read `--sim` as the limit.
    if (i + 1 >= args.size()) return EmcUsageError{std::string(a) + ": a value is missing"};
    if (auto error = it->second(args[++i])) return EmcUsageError{*error};
  }
  // An empty value after `--emc` is refused like an absent option.
  if (!limitGiven || o.limit.empty()) return EmcUsageError{"--emc: the limit is missing"};
  if (o.noPacing && !o.sim) return EmcUsageError{"--no-pacing: only with --sim"};
  if (o.fromMHz.has_value() != o.toMHz.has_value()) {
    return EmcUsageError{"--from and --to: give both or neither"};
  }
  // The test above guarantees that toMHz is set whenever fromMHz is, so both can be dereferenced.
  // Equal ends are refused too: 30 to 30 is an error.
  if (o.fromMHz && !(*o.fromMHz < *o.toMHz)) {
    return EmcUsageError{"--from must lie below --to"};
  }
  return o;
}

}  // namespace orv::cli
