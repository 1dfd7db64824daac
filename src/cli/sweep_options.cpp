// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep_options.h"

#include <array>
#include <charconv>
#include <cmath>
#include <functional>

namespace orv::cli {
namespace {

// Parses the command line of orv7300-sweep into a SweepOptions or a UsageError. Tables of labels
// and numbers drive the parsing, the usage line, the error texts and the label functions, so these
// agree with each other. ParseOptions first takes the arguments one by one, checking each value
// alone, and hands names it does not know to TakeRecordingOption. CheckCombination then judges the
// options together, which makes their order on the command line irrelevant, and fills in the span
// when only start and stop were given.
constexpr double kMaxFrequency = 1000.0;  // MHz: the instrument's range
constexpr int kMaxCount = 1000000;

// The label is what the user types, the value what SweepOptions stores. A table's declared size
// must equal its number of entries: a short one would be padded with an empty label of value 0,
// and Pick would then accept an empty text.
struct Choice {
  std::string_view label;
  int value;
};

// The values are MHz, not positions. CheckCombination looks a computed width up by its decimal
// text, so each label has to be the plain whole number of its value.
constexpr std::array<Choice, 11> kSpans{{{"1000", 1000},
                                         {"500", 500},
                                         {"200", 200},
                                         {"100", 100},
                                         {"50", 50},
                                         {"20", 20},
                                         {"10", 10},
                                         {"5", 5},
                                         {"2", 2},
                                         {"1", 1},
                                         {"0", 0}}};
constexpr std::array<Choice, 6> kSweepTimes{
    {{"30ms", 0}, {"50ms", 1}, {"100ms", 2}, {"200ms", 3}, {"500ms", 4}, {"1s", 5}}};
constexpr std::array<Choice, 3> kRbws{{{"1M", 0}, {"120k", 1}, {"12k", 2}}};
// The numbers do not follow the bandwidth: 1k is 1 and 10k is 2. ApplySettings commits them as the
// control's value, whereas those of kRbws and kRefs are list positions.
constexpr std::array<Choice, 3> kVbws{{{"300k", 0}, {"1k", 1}, {"10k", 2}}};
constexpr std::array<Choice, 3> kRefs{{{"20", 0}, {"0", 1}, {"-20", 2}}};
constexpr std::array<Choice, 2> kUnits{{{"dBm", 0}, {"dBuV", 1}}};
// The value is the exponent of two, 16 being 2 to the power 4, and ApplySettings adds it to a menu
// item number.
constexpr std::array<Choice, 7> kAverages{
    {{"1", 0}, {"2", 1}, {"4", 2}, {"8", 3}, {"16", 4}, {"32", 5}, {"64", 6}}};
constexpr std::array<Choice, 2> kDetectors{
    {{"peak", static_cast<int>(Detector::Peak)}, {"qpeak", static_cast<int>(Detector::QuasiPeak)}}};
constexpr std::array<Choice, 3> kFormats{{{"csv", static_cast<int>(OutputFormat::Csv)},
                                          {"remote", static_cast<int>(OutputFormat::Remote)},
                                          {"rtl_power", static_cast<int>(OutputFormat::RtlPower)}}};

std::string Joined(std::span<const Choice> choices, std::string_view separator) {
  std::string s;
  for (const Choice& c : choices) {
    if (!s.empty()) s += separator;
    s += c.label;
  }
  return s;
}

// A number outside the table gives "?" and no failure, so a message can still be printed. The
// views returned point to string literals and stay valid.
std::string_view LabelOf(std::span<const Choice> choices, int value) {
  for (const Choice& c : choices) {
    if (c.value == value) return c.label;
  }
  return "?";
}

// Compares text, not numbers, and minds the case: "1m" does not find "1M", nor "100.0" the span
// "100".
std::optional<int> Pick(std::span<const Choice> choices, std::string_view text) {
  for (const Choice& c : choices) {
    if (c.label == text) return c.value;
  }
  return std::nullopt;
}

// Refuses trailing text such as "100MHz", as well as inf and nan, which from_chars would accept.
// The decimal sign is a dot whatever the locale.
std::optional<double> Number(std::string_view text) {
  double v = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) {
    return std::nullopt;
  }
  return v;
}

// A number too large for int, such as 3000000000, sets ec and is refused, not wrapped; "10.5"
// fails because the reading stops at the dot.
std::optional<int> Integer(std::string_view text) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// Takes a value of option `name`; returns an error text or nothing.
using ValueSetter = std::function<std::optional<std::string>(std::string_view)>;

// The setter keeps views of the name and the table, so both must outlive it; the callers pass
// literals and the constant tables above.
ValueSetter ChoiceSetter(std::string_view name, std::span<const Choice> choices,
                         std::function<void(int)> store) {
  return [name, choices, store](std::string_view text) -> std::optional<std::string> {
    const std::optional<int> v = Pick(choices, text);
    if (!v) {
      return std::string(name) + ": '" + std::string(text) + "' is not one of " +
             Joined(choices, ", ");
    }
    store(*v);
    return std::nullopt;
  };
}

// Keeps a reference to the target, so the setter must not outlive the SweepOptions it fills. Both
// limits are allowed, and a refused text leaves the target as it was.
ValueSetter FrequencySetter(std::string_view name, std::optional<double>& target) {
  return [name, &target](std::string_view text) -> std::optional<std::string> {
    const std::optional<double> v = Number(text);
    if (!v || *v < 0.0 || *v > kMaxFrequency) {
      return std::string(name) + ": '" + std::string(text) +
             "' is not a frequency from 0 to 1000 MHz";
    }
    target = *v;
    return std::nullopt;
  };
}

// Returns the first conflict found. The options are not const because the span is derived here
// from start and stop.
std::optional<std::string> CheckCombination(SweepOptions& o) {
  if (o.center && (o.start || o.stop)) return "--center: give either --center or --start/--stop";
  if (auto error = CheckRecordingOptions(o.recording)) return error;
  if (!o.recording.record.empty()) {
    // formatGiven and countGiven tell that the option was typed; the stored format and count
    // cannot, since a typed value may equal the default.
    if (o.scpi || !o.xlsPath.empty() || o.png || o.each || o.formatGiven || o.maxHold)
      return "--record: not with --scpi, --xls, --png, --each, --format or --max-hold";
    if (o.countGiven && o.recording.durationS) return "--record: give --count or --duration";
  }
  if (o.recording.replay) {
    // --no-pacing and --scpi-files-anywhere need no place in this list: --sim and --scpi are
    // refused here, and without those the checks further down refuse the other two.
    const bool measuring = o.sim || o.center || o.start || o.stop || o.span || o.sweepIndex ||
                           o.rbwIndex || o.vbw || o.refIndex || o.unit || o.avgExponent ||
                           o.detector || o.maxHold || o.countGiven || o.each || o.png ||
                           !o.xlsPath.empty() || o.scpi;
    if (measuring)
      return "--replay: converts a recording; only --format, --from and --to go with it";
    if (o.format == OutputFormat::Remote) return "--replay: --format csv or rtl_power";
  }
  if (o.noPacing && !o.sim) return "--no-pacing: only with --sim";
  if (o.scpiFilesAnywhere && !o.scpi) return "--scpi-files-anywhere: only with --scpi";
  if (!o.xlsPath.empty() && (o.each || o.formatGiven)) {
    return "--xls: writes the last trace only; not with --each or --format";
  }
  if (o.start && o.stop) {
    // From 88 to 108 the width is 20, found in kSpans as "20"; from 75 to 100 it is 25, which is
    // no span and is refused. Both ends lie within 0 to 1000, so the cast to int cannot overflow.
    const double width = *o.stop - *o.start;
    const std::optional<int> span = std::round(width) == width
                                        ? Pick(kSpans, std::to_string(static_cast<int>(width)))
                                        : std::nullopt;
    if (width < 0.0 || !span) {
      return "--stop: stop - start must be one of the spans " + Joined(kSpans, ", ") + " MHz";
    }
    // A typed --span may accompany --start and --stop only if it says the same. Otherwise the
    // width is stored as the span, which ApplySettings commits ahead of the start.
    if (o.span && *o.span != static_cast<unsigned>(*span)) {
      return "--span: does not match --stop - --start";
    }
    o.span = static_cast<unsigned>(*span);
  }
  // Comes after the span is derived, so that --start 100 --stop 100 is caught as zero span too.
  if (o.format == OutputFormat::RtlPower && o.span && *o.span == 0) {
    return "--format: rtl_power has no form for zero span";
  }
  return std::nullopt;
}

}  // namespace

// The choices come from the tables, so a new entry shows up by itself; the option names are typed
// here and must be added by hand.
std::string UsageLine() {
  return "usage: orv7300-sweep [--sim [--no-pacing]] [--center MHz | --start MHz --stop MHz]"
         " [--span " +
         Joined(kSpans, "|") + "] [--sweep-time " + Joined(kSweepTimes, "|") + "] [--rbw " +
         Joined(kRbws, "|") + "] [--vbw " + Joined(kVbws, "|") + "] [--ref " + Joined(kRefs, "|") +
         "] [--unit " + Joined(kUnits, "|") + "] [--avg " + Joined(kAverages, "|") +
         "] [--detector " + Joined(kDetectors, "|") +
         "] [--max-hold] [--count N] [--each] [--format " + Joined(kFormats, "|") +
         " | --xls FILE] [--png FILE] [--scpi [ADDR:]PORT [--scpi-files-anywhere]]" +
         RecordingUsage();
}

ParseResult ParseOptions(std::span<const std::string_view> args) {
  // The two tables below hold pointers and references into `o`, so it has to exist before them and
  // stay in place until the loop is done.
  SweepOptions o;
  const std::array<std::pair<std::string_view, bool*>, 6> flags{{{"--sim", &o.sim},
                                                                 {"--scpi-files-anywhere",
                                                                  &o.scpiFilesAnywhere},
                                                                 {"--no-pacing", &o.noPacing},
                                                                 {"--max-hold", &o.maxHold},
                                                                 {"--each", &o.each},
                                                                 {"--help", &o.help}}};
  const std::array<std::pair<std::string_view, ValueSetter>, 16> valued{{
      {"--scpi",
       [&o](std::string_view text) -> std::optional<std::string> {
         o.scpi = remote::ParseListenAddress(text);
         if (!o.scpi) return "--scpi: '" + std::string(text) + "' is not [ADDR:]PORT";
         return std::nullopt;
       }},
      {"--center", FrequencySetter("--center", o.center)},
      {"--start", FrequencySetter("--start", o.start)},
      {"--stop", FrequencySetter("--stop", o.stop)},
      {"--span",
       ChoiceSetter("--span", kSpans, [&o](int v) { o.span = static_cast<unsigned>(v); })},
      {"--sweep-time",
       ChoiceSetter("--sweep-time", kSweepTimes, [&o](int v) { o.sweepIndex = v; })},
      {"--rbw", ChoiceSetter("--rbw", kRbws, [&o](int v) { o.rbwIndex = v; })},
      {"--vbw", ChoiceSetter("--vbw", kVbws, [&o](int v) { o.vbw = v; })},
      {"--ref", ChoiceSetter("--ref", kRefs, [&o](int v) { o.refIndex = v; })},
      {"--unit", ChoiceSetter("--unit", kUnits, [&o](int v) { o.unit = v; })},
      {"--avg", ChoiceSetter("--avg", kAverages, [&o](int v) { o.avgExponent = v; })},
      {"--detector", ChoiceSetter("--detector", kDetectors,
                                  [&o](int v) { o.detector = static_cast<Detector>(v); })},
      {"--format", ChoiceSetter("--format", kFormats,
                                [&o](int v) {
                                  o.format = static_cast<OutputFormat>(v);
                                  o.formatGiven = true;
                                })},
      {"--xls",
       [&o](std::string_view text) -> std::optional<std::string> {
         if (text.empty()) return "--xls: missing file name";
         o.xlsPath = std::string(text);
         return std::nullopt;
       }},
      {"--count",
       [&o](std::string_view text) -> std::optional<std::string> {
         const std::optional<int> v = Integer(text);
         if (!v || *v < 1 || *v > kMaxCount) {
           return "--count: '" + std::string(text) + "' is not a whole number from 1 to " +
                  std::to_string(kMaxCount);
         }
         o.count = *v;
         o.countGiven = true;
         return std::nullopt;
       }},
      {"--png",
       [&o](std::string_view text) -> std::optional<std::string> {
         if (text.empty()) return "--png: the file name is empty";
         o.png = std::string(text);
         return std::nullopt;
       }},
  }};

  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "-h") arg = "--help";
    std::optional<std::string_view> inlineValue;
    // Splits at the first '=' only, so "--note=a=b" gives the value "a=b". A value given as the
    // next argument is never split.
    if (const std::size_t eq = arg.find('=');
        arg.starts_with("--") && eq != std::string_view::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    bool known = false;
    for (const auto& [name, flag] : flags) {
      if (arg != name) continue;
      if (inlineValue) return UsageError{std::string(name) + ": takes no value"};
      *flag = true;
      known = true;
    }
    for (const auto& [name, setter] : valued) {
      if (arg != name) continue;
      known = true;
      // The next argument is taken as the value whatever it looks like; "--ref -20" depends on
      // that. The ++i below keeps the loop from reading the value again as an option.
      if (!inlineValue && i + 1 >= args.size()) {
        return UsageError{std::string(name) + ": missing value"};
      }
      const std::string_view value = inlineValue ? *inlineValue : args[++i];
      if (auto error = setter(value)) return UsageError{*error};
    }
    if (!known) {
      // Gets the name without its inline value, and `i` by reference so that it can step over a
      // value in the next argument.
      const OptionTaken r = TakeRecordingOption(args, i, arg, inlineValue, o.recording);
      if (r.error) return UsageError{*r.error};
      known = r.taken;
    }
    // `i` has not moved if nobody took the option, so this prints the argument as typed, with any
    // "=value".
    if (!known) return UsageError{"unknown option '" + std::string(args[i]) + "'"};
  }
  // Help is returned before the combinations are checked, so it works beside options that
  // conflict; an unknown option or a bad value has already ended the parsing.
  if (o.help) return o;
  if (auto error = CheckCombination(o)) return UsageError{*error};
  return o;
}

// The label functions go the opposite way from parsing, from the stored number to the text the
// user would type: SpanLabel(200) gives "200", RbwLabel(1) gives "120k".
std::string_view SpanLabel(unsigned spanMHz) {
  return LabelOf(kSpans, static_cast<int>(spanMHz));
}
std::string_view SweepTimeLabel(int sweepIndex) {
  return LabelOf(kSweepTimes, sweepIndex);
}
std::string_view RbwLabel(int rbwIndex) {
  return LabelOf(kRbws, rbwIndex);
}
// Expects the number stored by --vbw, so 2 gives "10k".
std::string_view VbwLabel(int vbw) {
  return LabelOf(kVbws, vbw);
}
std::string_view RefLabel(int refIndex) {
  return LabelOf(kRefs, refIndex);
}
std::string_view UnitLabel(int unit) {
  return LabelOf(kUnits, unit);
}

}  // namespace orv::cli
