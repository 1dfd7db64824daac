// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The SCPI error/event queue of one client: oldest first, read by
// SYST:ERR?, emptied by *CLS. When full, the newest entry becomes
// "Queue overflow" as the standard asks.

#include <deque>
#include <string>
#include <string_view>

namespace orv::scpi {

// Error numbers this server reports.
enum ErrorCode : int {
  kNoError = 0,
  kCommandError = -100,
  kSyntaxError = -102,
  kDataTypeError = -104,
  kParameterNotAllowed = -108,
  kMissingParameter = -109,
  kUndefinedHeader = -113,
  kHeaderSuffixOutOfRange = -114,
  kInvalidCharacterInNumber = -121,
  kInvalidSuffix = -131,
  kSuffixNotAllowed = -138,
  kExecutionError = -200,
  kSettingsConflict = -221,
  kDataOutOfRange = -222,
  kTooMuchData = -223,
  kIllegalParameterValue = -224,
  kDataStale = -230,
  kMassStorageError = -250,
  kFileNameNotFound = -256,
  kFileNameError = -257,
  kQueueOverflow = -350,
  kQueryInterrupted = -410,
};

// The standard text of an error number ("Data out of range").
std::string_view ErrorText(int code);

class ErrorQueue {
 public:
  static constexpr std::size_t kCapacity = 20;
  // Bytes of a detail kept: a detail quoting what a client sent stays short.
  static constexpr std::size_t kMaxDetail = 80;

  // `detail` is appended after a semicolon, as instruments do:
  // -222,"Data out of range;applied 995 MHz".
  void Push(int code, std::string_view detail = {});
  // The SYST:ERR? answer for the oldest entry, removed; 0,"No error" when empty.
  std::string Pop();
  void Clear() { entries_.clear(); }
  std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    int code;
    std::string text;
  };
  std::deque<Entry> entries_;
};

}  // namespace orv::scpi
