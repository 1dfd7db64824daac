// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/recording_options.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <ctime>
#include <functional>

namespace orv::cli {
namespace {

// Turns the recording part of the command line into a RecordingOptions, and converts between UTC
// text and nanoseconds since the epoch. TakeRecordingOption looks the option up in a table of
// setters; the setter found stores the value through its reference to the options and returns an
// error text or nothing. CheckRecordingOptions judges how the options go together, so it belongs
// after the last argument has been taken. RecordingUsage supplies the matching piece of the usage
// line.
constexpr double kMaxSeconds = 1e9;  // some thirty years

// The whole text must be the number: "5s" fails because the reading stops at the s. from_chars
// also accepts inf and nan, and a NaN would slip through both range comparisons, hence the
// isfinite test.
std::optional<double> Seconds(std::string_view text) {
  double v = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v <= 0.0 ||
      v > kMaxSeconds)
    return std::nullopt;
  return v;
}

// Reads exactly n decimal digits from position `at`, with no sign or space allowed. On a bad digit
// `out` keeps the digits read so far, so use it only after a true result.
bool Digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
  if (at + n > s.size()) return false;
  out = 0;
  for (std::size_t k = at; k < at + n; ++k) {
    if (s[k] < '0' || s[k] > '9') return false;
    out = out * 10 + (s[k] - '0');
  }
  return true;
}

using Setter = std::function<std::optional<std::string>(std::string_view)>;

std::optional<std::string> Bad(std::string_view name, std::string_view text,
                               std::string_view what) {
  return std::string(name) + ": '" + std::string(text) + "' is not " + std::string(what);
}

}  // namespace

// A text of digits and dots alone is read as epoch seconds; a calendar date contains dashes and so
// falls through to the second form. Both forms refuse more than nine fraction digits instead of
// rounding them.
std::optional<std::int64_t> ParseUtcTime(std::string_view s) {
  // Seconds since the epoch, to the nanosecond.
  if (!s.empty() && s.find_first_not_of("0123456789.") == std::string_view::npos) {
    const std::size_t dot = s.find('.');
    const std::string_view whole = s.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? "" : s.substr(dot + 1);
    std::int64_t seconds = 0;
    const auto [end, ec] = std::from_chars(whole.data(), whole.data() + whole.size(), seconds);
    // Refuses ".5", which has no whole part, and a second dot. The limit on seconds keeps the
    // product below in range: 9,000,000,000 s is 9e18 ns, and the int64 maximum is about 9.22e18.
    if (whole.empty() || ec != std::errc() || end != whole.data() + whole.size() ||
        seconds > 9'000'000'000 || fraction.size() > 9 ||
        fraction.find('.') != std::string_view::npos)
      return std::nullopt;
    std::int64_t ns = 0;
    // Missing digits count as zeros: "12.5" gives 12 seconds and 500000000 ns, together
    // 12500000000.
    for (std::size_t k = 0; k < 9; ++k)
      ns = ns * 10 + (k < fraction.size() ? fraction[k] - '0' : 0);
    return seconds * 1'000'000'000 + ns;
  }
  if (s.ends_with('Z')) s.remove_suffix(1);
  std::tm tm{};
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The length is tested first, so that positions 0 to 18 exist before s[4] and the other
  // separators are read.
  if (s.size() < 19 || !Digits(s, 0, 4, year) || s[4] != '-' || !Digits(s, 5, 2, month) ||
      s[7] != '-' || !Digits(s, 8, 2, day) || (s[10] != 'T' && s[10] != ' ') ||
      !Digits(s, 11, 2, hour) || s[13] != ':' || !Digits(s, 14, 2, minute) || s[16] != ':' ||
      !Digits(s, 17, 2, second))
    return std::nullopt;
  if (year < 1970 || year > 2262 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 ||
      minute > 59 || second > 60)
    return std::nullopt;
  std::int64_t fraction = 0;
  if (s.size() > 19) {
    const std::string_view f = s.substr(20);
    if (s[19] != '.' || f.empty() || f.size() > 9 ||
        f.find_first_not_of("0123456789") != std::string_view::npos)
      return std::nullopt;
    for (std::size_t k = 0; k < 9; ++k) fraction = fraction * 10 + (k < f.size() ? f[k] - '0' : 0);
  }
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  const std::time_t t = timegm(&tm);
  // timegm normalises tm in place: 31 April comes back as 1 May, so the day no longer matches the
  // one asked for.
  if (tm.tm_mday != day) return std::nullopt;  // 31 February rolled over
  return static_cast<std::int64_t>(t) * 1000000000 + fraction;
}

std::string UtcTimeText(std::int64_t ns) {
  std::int64_t seconds = ns / 1000000000;
  std::int64_t fraction = ns % 1000000000;
  // Division truncates toward zero, so times before 1970 need a step down: -1 ns gives 0 s and -1
  // ns, corrected to -1 s and 999999999 ns, printed as 1969-12-31T23:59:59.999999999Z.
  if (fraction < 0) {
    fraction += 1000000000;
    --seconds;
  }
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:09}Z", tm.tm_year + 1900, tm.tm_mon + 1,
                     tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, fraction);
}

OptionTaken TakeRecordingOption(std::span<const std::string_view> args, std::size_t& i,
                                std::string_view name, std::optional<std::string_view> inlineValue,
                                RecordingOptions& o) {
  // Built anew on each call because the setters refer to this call's `o`. --record appends, so
  // repeats add up; with the other options a later value replaces the earlier one.
  const std::array<std::pair<std::string_view, Setter>, 9> valued{{
      {"--record",
       [&o](std::string_view t) -> std::optional<std::string> {
         if (t.empty()) return "--record: the file name is empty";
         o.record.emplace_back(t);
         return std::nullopt;
       }},
      {"--replay",
       [&o](std::string_view t) -> std::optional<std::string> {
         if (t.empty()) return "--replay: the file name is empty";
         o.replay = std::string(t);
         return std::nullopt;
       }},
      {"--duration",
       [&o](std::string_view t) -> std::optional<std::string> {
         o.durationS = Seconds(t);
         if (!o.durationS) return Bad("--duration", t, "a number of seconds above 0");
         return std::nullopt;
       }},
      {"--interval",
       [&o](std::string_view t) -> std::optional<std::string> {
         const auto v = Seconds(t);
         if (!v) return Bad("--interval", t, "a number of seconds above 0");
         o.intervalS = *v;
         return std::nullopt;
       }},
      {"--keep",
       [&o](std::string_view t) -> std::optional<std::string> {
         // The accepted spellings come from KeepName, but the lists in the error text below and in
         // RecordingUsage are typed by hand and have to follow it.
         for (recording::Keep k : {recording::Keep::Every, recording::Keep::Maximum,
                                   recording::Keep::Mean, recording::Keep::Last}) {
           if (t == recording::KeepName(k)) {
             o.keep = k;
             return std::nullopt;
           }
         }
         return Bad("--keep", t, "one of every, max, mean, last");
       }},
      {"--station",
       [&o](std::string_view t) -> std::optional<std::string> {
         o.station = std::string(t);
         return std::nullopt;
       }},
      {"--note",
       [&o](std::string_view t) -> std::optional<std::string> {
         o.note = std::string(t);
         return std::nullopt;
       }},
      {"--from",
       [&o](std::string_view t) -> std::optional<std::string> {
         o.fromNs = ParseUtcTime(t);
         if (!o.fromNs) return Bad("--from", t, "a UTC time YYYY-MM-DDTHH:MM:SS[.s]Z");
         return std::nullopt;
       }},
      {"--to",
       [&o](std::string_view t) -> std::optional<std::string> {
         o.toNs = ParseUtcTime(t);
         if (!o.toNs) return Bad("--to", t, "a UTC time YYYY-MM-DDTHH:MM:SS[.s]Z");
         return std::nullopt;
       }},
  }};
  for (const auto& [option, setter] : valued) {
    if (name != option) continue;
    // "--note=" passes an empty text to the setter, while "--note" as the last argument is an
    // error. `taken` is true in both cases, so the caller reports the error and not an unknown
    // option.
    if (!inlineValue && i + 1 >= args.size()) {
      return {true, std::string(option) + ": missing value"};
    }
    const std::string_view value = inlineValue ? *inlineValue : args[++i];
    return {true, setter(value)};
  }
  return {};
}

std::optional<std::string> CheckRecordingOptions(const RecordingOptions& o) {
  if (!o.record.empty() && o.replay) return "--replay: not with --record";
  if ((o.fromNs || o.toNs) && !o.replay) return "--from, --to: only with --replay";
  if (o.fromNs && o.toNs && *o.toNs < *o.fromNs) return "--to: earlier than --from";
  // Keep::Every and an interval of 0 stand for "not given"; Seconds accepts no 0, so a typed
  // interval is above it.
  const bool recordOnly = o.durationS || !o.station.empty() || !o.note.empty() ||
                          o.keep != recording::Keep::Every || o.intervalS > 0.0;
  if (recordOnly && o.record.empty()) {
    return "--duration, --station, --note, --keep, --interval: only with --record";
  }
  // The two options need each other: "--keep mean --interval 10" passes this test and the next,
  // either one alone is refused.
  if (o.keep != recording::Keep::Every && o.intervalS <= 0.0) {
    return "--keep: max, mean and last need --interval SECONDS";
  }
  if (o.keep == recording::Keep::Every && o.intervalS > 0.0) {
    return "--interval: give --keep max, mean or last with it";
  }
  return std::nullopt;
}

std::string RecordingUsage() {
  return " [--record FILE|postgresql://... [--record ...] [--count N | --duration S] [--station "
         "NAME]"
         " [--note TEXT] [--keep every|max|mean|last --interval S]]"
         " [--replay FILE [--format csv|rtl_power] [--from UTC] [--to UTC]]";
}

}  // namespace orv::cli
