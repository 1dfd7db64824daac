// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/scpi/error_queue.h"

#include <fmt/format.h>

namespace orv::scpi {

// Turns error numbers into their texts and keeps a client's errors in a bounded queue. Push builds
// the finished text once, with detail added and quotes doubled, so Pop only has to put the number
// and the outer quotes around it. The queue has no lock of its own, so its callers must not use it
// from two threads at once.
std::string_view ErrorText(int code) {
  switch (code) {
    case kNoError:
      return "No error";
    case kCommandError:
      return "Command error";
    case kSyntaxError:
      return "Syntax error";
    case kDataTypeError:
      return "Data type error";
    case kParameterNotAllowed:
      return "Parameter not allowed";
    case kMissingParameter:
      return "Missing parameter";
    case kUndefinedHeader:
      return "Undefined header";
    case kHeaderSuffixOutOfRange:
      return "Header suffix out of range";
    case kInvalidCharacterInNumber:
      return "Invalid character in number";
    case kInvalidSuffix:
      return "Invalid suffix";
    case kSuffixNotAllowed:
      return "Suffix not allowed";
    case kExecutionError:
      return "Execution error";
    case kSettingsConflict:
      return "Settings conflict";
    case kDataOutOfRange:
      return "Data out of range";
    case kTooMuchData:
      return "Too much data";
    case kIllegalParameterValue:
      return "Illegal parameter value";
    case kDataStale:
      return "Data stale";
    case kMassStorageError:
      return "Mass storage error";
    case kFileNameNotFound:
      return "File name not found";
    case kFileNameError:
      return "File name error";
    case kQueueOverflow:
      return "Queue overflow";
    case kQueryInterrupted:
      return "Query INTERRUPTED";
    default:
      return "Error";
  }
}

void ErrorQueue::Push(int code, std::string_view detail) {
  // The cut comes before the quotes are doubled, so a stored text can be longer than kMaxDetail.
  if (detail.size() > kMaxDetail) detail = detail.substr(0, kMaxDetail);
  std::string text(ErrorText(code));
  if (!detail.empty()) text = fmt::format("{};{}", text, detail);
  // Quotes inside a string response are doubled.
  std::string quoted;
  for (char c : text) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  // With 20 entries held, the new error and the twentieth are both dropped for the overflow entry,
  // and the oldest 19 stay. Further pushes rewrite that same last entry until something is popped.
  if (entries_.size() >= kCapacity) {
    entries_.back() = Entry{kQueueOverflow, std::string(ErrorText(kQueueOverflow))};
    return;
  }
  entries_.push_back(Entry{code, std::move(quoted)});
}

std::string ErrorQueue::Pop() {
  if (entries_.empty()) return "0,\"No error\"";
  // The entry is moved out first because pop_front destroys it.
  Entry e = std::move(entries_.front());
  entries_.pop_front();
  return fmt::format("{},\"{}\"", e.code, e.text);
}

}  // namespace orv::scpi
