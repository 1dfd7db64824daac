// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/core/i2c_line_decoder.h"

namespace sim {

// Turns level changes on the two lines into bus events. SDA changing while SCL is high is a start
// or stop and discards any partial byte; otherwise bits are sampled as SCL rises and the chip's
// drive is updated as it falls. bitCount_ links both edges: it reaches 8 after the data bits and 9
// on the acknowledge clock.
void I2cLineDecoder::setMasterSda(bool level, double t) {
  const bool before = sda();
  masterSda_ = level;
  const bool after = sda();
  if (!scl_ || before == after) return;
  slaveSda_ = true;
  bitCount_ = 0;
  shift_ = 0;
  if (!after) {
    bus_.start(t);
    phase_ = Phase::Address;
  } else {
    bus_.stop(t);
    phase_ = Phase::Idle;
  }
}

void I2cLineDecoder::setScl(bool high, double t) {
  if (high == scl_) return;
  scl_ = high;
  if (high) {
    onRise(t);
  } else {
    onFall(t);
  }
}

void I2cLineDecoder::onRise(double t) {
  const bool bit = sda();
  switch (phase_) {
    case Phase::Address:
    case Phase::Write:
      if (bitCount_ < 8) {
        shift_ = static_cast<std::uint8_t>((shift_ << 1) | (bit ? 1 : 0));
        if (++bitCount_ == 8) {
          chipAcked_ =
              phase_ == Phase::Address ? bus_.addressByte(shift_, t) : bus_.writeByte(shift_, t);
        }
      } else {
        bitCount_ = 9;
      }
      break;
    case Phase::ReadData:
      if (bitCount_ < 8) {
        ++bitCount_;
      } else {
        masterAcked_ = !bit;
        bitCount_ = 9;
      }
      break;
    case Phase::Idle:
    case Phase::Ignore:
      break;
  }
}

void I2cLineDecoder::onFall(double t) {
  switch (phase_) {
    case Phase::Address:
    case Phase::Write:
      if (bitCount_ == 8) {
        // The chip pulls SDA low to acknowledge, and holds it until the fall after the ninth
        // clock.
        slaveSda_ = !chipAcked_;
      } else if (bitCount_ == 9) {
        slaveSda_ = true;
        // Must be taken before shift_ is cleared: bit 0 of the address selects reading, as in
        // 0xA1.
        const bool reading = phase_ == Phase::Address && (shift_ & 1);
        bitCount_ = 0;
        shift_ = 0;
        if (reading) {
          phase_ = Phase::ReadData;
          loadReadByte(t);
        } else {
          phase_ = Phase::Write;
        }
      }
      break;
    case Phase::ReadData:
      if (bitCount_ < 8) {
        // Most significant bit first: after three rises bit 4 is put on the line.
        slaveSda_ = (readValue_ >> (7 - bitCount_)) & 1;
      } else if (bitCount_ == 8) {
        // Released so that the master can drive its acknowledge bit.
        slaveSda_ = true;
      } else if (masterAcked_) {
        loadReadByte(t);
      } else {
        // Without an acknowledge no further byte is fetched, and clocks are ignored until the next
        // start or stop.
        phase_ = Phase::Ignore;
      }
      break;
    case Phase::Idle:
    case Phase::Ignore:
      break;
  }
}

void I2cLineDecoder::loadReadByte(double t) {
  readValue_ = bus_.readByte(t);
  bitCount_ = 0;
  slaveSda_ = (readValue_ & 0x80) != 0;
}

}  // namespace sim
