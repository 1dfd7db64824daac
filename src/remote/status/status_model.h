// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The IEEE 488.2 / SCPI status model of one client: the Standard Event
// Status Register and its enable, the OPERation and QUEStionable registers
// (condition, transition filters, event, enable) and the Status Byte whose
// summary bits they feed. Plain register logic; what sets the conditions
// and events is the instrument's business.

#include <cstdint>

namespace orv::scpi {

// Standard Event Status Register bits.
enum StandardEvent : std::uint8_t {
  kOperationComplete = 1 << 0,  // OPC
  kQueryError = 1 << 2,         // QYE
  kDeviceError = 1 << 3,        // DDE
  kExecutionErrorBit = 1 << 4,  // EXE
  kCommandErrorBit = 1 << 5,    // CME
};

// Status Byte bits.
enum StatusByteBit : std::uint8_t {
  kErrorQueueNotEmpty = 1 << 2,  // EAV
  kQuestionableSummary = 1 << 3,
  kMessageAvailable = 1 << 4,  // MAV
  kEventSummary = 1 << 5,      // ESB
  kMasterSummary = 1 << 6,     // MSS / RQS
  kOperationSummary = 1 << 7,
};

// OPERation condition bits this instrument reports.
enum OperationBit : std::uint16_t {
  kSweeping = 1 << 3,
  kMeasuring = 1 << 4,
  kWaitingForTrigger = 1 << 5,
};

// QUEStionable condition bits this instrument reports.
enum QuestionableBit : std::uint16_t {
  kFrequencyAdjusted = 1 << 5,  // a frequency was not applied as asked
  kUncalibrated = 1 << 8,       // the settings are too fast for calibrated levels
  kModuleLost = 1 << 9,         // the module is not connected
};

// The standard event bit an error number sets (-1xx CME, -2xx EXE, -3xx
// DDE, -4xx QYE), 0 for others.
std::uint8_t EventBitOfError(int code);

// An SCPI status register: 15 bits (bit 15 is always 0).
class StatusRegister {
 public:
  static constexpr std::uint16_t kBits = 0x7FFF;

  // The condition now. `roseMeanwhile` / `fellMeanwhile`: bits known to
  // have risen or fallen since the last update although the condition may
  // show them back where they were (a sweep that began and ended between
  // two looks).
  void SetCondition(std::uint16_t now, std::uint16_t roseMeanwhile = 0,
                    std::uint16_t fellMeanwhile = 0);
  std::uint16_t Condition() const { return condition_; }
  // Reading the event register clears it.
  std::uint16_t TakeEvent();
  std::uint16_t Event() const { return event_; }
  void ClearEvent() { event_ = 0; }

  void SetEnable(std::uint16_t mask) { enable_ = mask & kBits; }
  std::uint16_t Enable() const { return enable_; }
  void SetPositiveTransition(std::uint16_t mask) { ptr_ = mask & kBits; }
  std::uint16_t PositiveTransition() const { return ptr_; }
  void SetNegativeTransition(std::uint16_t mask) { ntr_ = mask & kBits; }
  std::uint16_t NegativeTransition() const { return ntr_; }

  // STAT:PRES: enable 0, every rising edge counted, no falling one.
  void Preset();
  // An enabled event is waiting.
  bool Summary() const { return (event_ & enable_) != 0; }

 private:
  std::uint16_t condition_ = 0;
  std::uint16_t event_ = 0;
  std::uint16_t enable_ = 0;
  std::uint16_t ptr_ = kBits;
  std::uint16_t ntr_ = 0;
};

class StatusModel {
 public:
  // An error entered the queue.
  void NoteError(int code) { SetEvent(EventBitOfError(code)); }
  void SetEvent(std::uint8_t bits) { esr_ |= bits; }
  // *ESR?: read and cleared.
  std::uint8_t TakeStandardEvents();
  std::uint8_t StandardEvents() const { return esr_; }
  void SetStandardEventEnable(std::uint8_t mask) { ese_ = mask; }
  std::uint8_t StandardEventEnable() const { return ese_; }
  // *SRE: bit 6 cannot be enabled.
  void SetServiceRequestEnable(std::uint8_t mask) { sre_ = mask & ~kMasterSummary; }
  std::uint8_t ServiceRequestEnable() const { return sre_; }

  // *STB?: the summaries now, with MSS set when an enabled one is.
  std::uint8_t StatusByte(bool errorQueueNotEmpty, bool messageAvailable) const;

  // *CLS: the event registers (not the enables, not the conditions).
  void Clear();
  // STAT:PRES: the SCPI registers' enables and filters to their presets.
  void Preset();

  StatusRegister operation;
  StatusRegister questionable;

 private:
  std::uint8_t esr_ = 0;
  std::uint8_t ese_ = 0;
  std::uint8_t sre_ = 0;
};

}  // namespace orv::scpi
