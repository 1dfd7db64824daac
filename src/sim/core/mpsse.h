// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bridge channel in its synchronous serial (MPSSE) mode, reduced to the
// commands the application sends: set data bits (0x80 low byte, 0x82 high
// byte), clock divisor (0x86), loopback off (0x85), clock bits out (0x13),
// clock bits in (0x26) and send immediate (0x87). Low byte: bit 0 SCL, bit 1
// SDA out, bit 2 SDA in (same wire). Any other command byte throws
// ProtocolError. A command may be split across calls, as long streams are.
//
// Bus time: the bit clock is 12 MHz / ((1 + divisor) × 2). Every clocked bit
// takes one bit period and every set-data-bits command holds its line state
// for one bit period; the other commands take no bus time.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "sim/core/i2c_bus.h"
#include "sim/core/i2c_line_decoder.h"

namespace sim {

class Mpsse {
 public:
  static constexpr double kBaseClockHz = 12e6;

  // The channel's time goes on from the module's: its chips kept running
  // while the channel was closed or reset, and a clock that went back would
  // leave them in the state of their last event until it caught up.
  explicit Mpsse(I2cBus& bus) : lines_(bus), time_(bus.time()) {}

  // Runs the commands in `bytes`, appends one answer byte per clock-in
  // command, and returns the bus time they took in seconds.
  double execute(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& answers);
  // The same, and for each answer appended the bus time from the start of
  // this call to the end of its clock-in: a real bridge hands each answer
  // back as soon as it is clocked, not at the end of the write.
  double execute(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& answers,
                 std::vector<double>& answerTimes);

  // Bus time, seconds: the module's time when the channel was put into this
  // mode, then every bit clocked and every idle gap since.
  double time() const { return time_; }
  // The lines held as they are for `seconds`: the bridge sent nothing meanwhile.
  void idle(double seconds) {
    if (seconds > 0.0) time_ += seconds;
  }
  std::uint16_t divisor() const { return divisor_; }
  // Send-immediate commands run so far: the bridge hands its answers to the
  // host at once after each.
  std::uint64_t sendImmediates() const { return sendImmediates_; }
  double bitPeriod() const { return (1.0 + divisor_) * 2.0 / kBaseClockHz; }

 private:
  void feed(std::uint8_t byte, std::vector<std::uint8_t>& answers);
  void run(std::vector<std::uint8_t>& answers);
  void setLowByte(std::uint8_t value, std::uint8_t direction);
  bool sdaDrive() const;
  bool sclDrive() const;
  void clockOut(int bits, std::uint8_t data);
  std::uint8_t clockIn(int bits);
  void clockBit(bool dataOut);

  I2cLineDecoder lines_;
  double time_ = 0.0;
  std::uint16_t divisor_ = 0;
  std::uint8_t lowValue_ = 0;
  std::uint8_t lowDirection_ = 0;
  std::uint64_t offset_ = 0;  // bytes received so far, for error messages
  std::uint64_t sendImmediates_ = 0;
  std::uint8_t opcode_ = 0;
  int operandsNeeded_ = -1;  // -1: waiting for a command byte
  std::array<std::uint8_t, 2> operands_{};
  int operandsHeld_ = 0;
};

}  // namespace sim
