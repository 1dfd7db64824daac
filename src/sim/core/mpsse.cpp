// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/core/mpsse.h"

#include <fmt/format.h>

#include "sim/core/protocol_error.h"

namespace sim {
namespace {

constexpr std::uint8_t kSclBit = 0x01;
constexpr std::uint8_t kSdaOutBit = 0x02;

// Zero and -1 must stay distinct: zero lets a command run at once, -1 marks an opcode that is not
// supported.
int operandCount(std::uint8_t opcode) {
  switch (opcode) {
    case 0x80:
    case 0x82:
    case 0x86:
    case 0x13:
      return 2;
    case 0x26:
      return 1;
    case 0x85:
    case 0x87:
      return 0;
    default:
      return -1;
  }
}

}  // namespace

double Mpsse::execute(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& answers) {
  std::vector<double> answerTimes;
  return execute(bytes, answers, answerTimes);
}

// Gives each answer appended by this call a time measured from the call's start, taken when its
// clock-in command has finished.
double Mpsse::execute(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& answers,
                      std::vector<double>& answerTimes) {
  const double before = time_;
  for (std::uint8_t byte : bytes) {
    const std::size_t answered = answers.size();
    feed(byte, answers);
    // A byte completes at most one clock-in command.
    if (answers.size() != answered) answerTimes.push_back(time_ - before);
  }
  return time_ - before;
}

void Mpsse::feed(std::uint8_t byte, std::vector<std::uint8_t>& answers) {
  const std::uint64_t at = offset_++;
  if (operandsNeeded_ < 0) {
    operandsNeeded_ = operandCount(byte);
    if (operandsNeeded_ < 0) {
      throw ProtocolError(
          fmt::format("unsupported MPSSE command 0x{:02X} at stream byte {}", byte, at));
    }
    opcode_ = byte;
    operandsHeld_ = 0;
  } else {
    operands_[operandsHeld_++] = byte;
  }
  if (operandsHeld_ == operandsNeeded_) {
    // Reset before running, so that the next byte is taken as an opcode even if the command
    // throws.
    operandsNeeded_ = -1;
    run(answers);
  }
}

void Mpsse::run(std::vector<std::uint8_t>& answers) {
  switch (opcode_) {
    case 0x80:
      setLowByte(operands_[0], operands_[1]);
      time_ += bitPeriod();
      break;
    case 0x82:  // the upper lines carry no bus signal; only the time counts
      time_ += bitPeriod();
      break;
    case 0x86:
      // The low byte comes first: 0x2B, 0x01 gives 0x012B.
      divisor_ = static_cast<std::uint16_t>(operands_[0] | (operands_[1] << 8));
      break;
    case 0x13:
      // The operand is the bit count less one, so 0 clocks one bit and 7 clocks a full byte.
      if (operands_[0] > 7) {
        throw ProtocolError(fmt::format("clock-out bit count {} exceeds 8", operands_[0] + 1));
      }
      clockOut(operands_[0] + 1, operands_[1]);
      break;
    case 0x26:
      if (operands_[0] > 7) {
        throw ProtocolError(fmt::format("clock-in bit count {} exceeds 8", operands_[0] + 1));
      }
      answers.push_back(clockIn(operands_[0] + 1));
      break;
    case 0x87:  // send immediate: nothing on the bus
      ++sendImmediates_;
      break;
    default:  // 0x85 loopback off
      break;
  }
}

bool Mpsse::sdaDrive() const {
  // A pin set as input does not pull the line, which therefore counts as high.
  return !(lowDirection_ & kSdaOutBit) || (lowValue_ & kSdaOutBit);
}

bool Mpsse::sclDrive() const {
  return !(lowDirection_ & kSclBit) || (lowValue_ & kSclBit);
}

// Both lines may change in one command. The decoder sees SDA change while SCL
// is low whenever the command allows it (SCL falls first, or rises last), so
// only a change of SDA with SCL held high reads as a start or a stop.
void Mpsse::setLowByte(std::uint8_t value, std::uint8_t direction) {
  lowValue_ = value;
  lowDirection_ = direction;
  if (lines_.scl() && !sclDrive()) lines_.setScl(false, time_);
  lines_.setMasterSda(sdaDrive(), time_);
  lines_.setScl(sclDrive(), time_);
}

void Mpsse::clockBit(bool dataOut) {
  const double half = bitPeriod() / 2.0;
  // SCL must be low before SDA moves, or the decoder would take the data change for a start or
  // stop.
  if (lines_.scl()) lines_.setScl(false, time_);
  lowValue_ =
      static_cast<std::uint8_t>(dataOut ? (lowValue_ | kSdaOutBit) : (lowValue_ & ~kSdaOutBit));
  lines_.setMasterSda(sdaDrive(), time_);
  time_ += half;
  lines_.setScl(true, time_);
}

void Mpsse::clockOut(int bits, std::uint8_t data) {
  for (int i = 0; i < bits; ++i) {
    // Bits go out from the top: three bits of 0xA0 send 1, 0, 1.
    clockBit((data >> (7 - i)) & 1);
    time_ += bitPeriod() / 2.0;
    lines_.setScl(false, time_);
  }
  // The clock ends low, and lowValue_ has to agree with the line for later drive levels.
  lowValue_ &= static_cast<std::uint8_t>(~kSclBit);
}

std::uint8_t Mpsse::clockIn(int bits) {
  std::uint8_t value = 0;
  // Clocking in repeats the present SDA output, so the chip's bits show only if that pin is high
  // or an input.
  const bool held = (lowValue_ & kSdaOutBit) != 0;
  for (int i = 0; i < bits; ++i) {
    clockBit(held);
    // SDA is sampled before SCL falls, since the fall makes the chip put out its next bit. The
    // result is right-aligned, so a single acknowledge bit reads as 0 or 1.
    value = static_cast<std::uint8_t>((value << 1) | (lines_.sda() ? 1 : 0));
    time_ += bitPeriod() / 2.0;
    lines_.setScl(false, time_);
  }
  lowValue_ &= static_cast<std::uint8_t>(~kSclBit);
  return value;
}

}  // namespace sim
