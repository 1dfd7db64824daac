// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/status/status_model.h"

namespace orv::scpi {

// Turns error numbers and condition changes into latched event bits, then folds those latches into
// one status byte. SetCondition compares the new condition with the stored one and passes the
// edges through the transition filters into the event register, which holds them until it is taken
// or cleared. StatusByte changes nothing, so it can be asked repeatedly.
std::uint8_t EventBitOfError(int code) {
  if (code <= -100 && code > -200) return kCommandErrorBit;
  if (code <= -200 && code > -300) return kExecutionErrorBit;
  if (code <= -300 && code > -400) return kDeviceError;
  if (code <= -400 && code > -500) return kQueryError;
  return 0;
}

void StatusRegister::SetCondition(std::uint16_t now, std::uint16_t roseMeanwhile,
                                  std::uint16_t fellMeanwhile) {
  now &= kBits;
  // Edges reported from in between count even when both looks agree: with condition_ 0, now 0 and
  // both extras 8, rose and fell are both 8 and either filter can latch the bit.
  const std::uint16_t rose = static_cast<std::uint16_t>((~condition_ & now) | roseMeanwhile);
  const std::uint16_t fell = static_cast<std::uint16_t>((condition_ & ~now) | fellMeanwhile);
  event_ |= static_cast<std::uint16_t>(((rose & ptr_) | (fell & ntr_)) & kBits);
  condition_ = now;
}

std::uint16_t StatusRegister::TakeEvent() {
  const std::uint16_t e = event_;
  event_ = 0;
  return e;
}

void StatusRegister::Preset() {
  enable_ = 0;
  ptr_ = kBits;
  ntr_ = 0;
}

std::uint8_t StatusModel::TakeStandardEvents() {
  const std::uint8_t e = esr_;
  esr_ = 0;
  return e;
}

std::uint8_t StatusModel::StatusByte(bool errorQueueNotEmpty, bool messageAvailable) const {
  std::uint8_t stb = 0;
  if (errorQueueNotEmpty) stb |= kErrorQueueNotEmpty;
  if (questionable.Summary()) stb |= kQuestionableSummary;
  if (messageAvailable) stb |= kMessageAvailable;
  if ((esr_ & ese_) != 0) stb |= kEventSummary;
  if (operation.Summary()) stb |= kOperationSummary;
  // Has to come last, since it tests the summary bits gathered above against sre_.
  if ((stb & sre_) != 0) stb |= kMasterSummary;
  return stb;
}

void StatusModel::Clear() {
  esr_ = 0;
  operation.ClearEvent();
  questionable.ClearEvent();
}

void StatusModel::Preset() {
  operation.Preset();
  questionable.Preset();
}

}  // namespace orv::scpi
