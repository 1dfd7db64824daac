// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/core/i2c_bus.h"

#include <stdexcept>

namespace sim {

// Routes decoded bus events to the attached chips and groups them into transactions. An address
// byte opens a transaction, data bytes go to the chip it selected, and a start, a stop or another
// address byte closes it through finish(). Chips are held by plain pointer, so they must outlive
// their use by the bus.
void I2cBus::attach(std::uint8_t writeAddress, I2cTarget& target) {
  if (writeAddress & 1) throw std::invalid_argument("I2C write addresses are even");
  // Dropping the read/write bit lets 0xA0 and 0xA1 share slot 0x50.
  I2cTarget*& slot = targets_[writeAddress >> 1];
  if (slot != nullptr) throw std::invalid_argument("I2C address already taken");
  slot = &target;
}

I2cTarget* I2cBus::addressed() const {
  return open_ && open_->acknowledged ? targets_[open_->address >> 1] : nullptr;
}

void I2cBus::finish(double t) {
  if (!open_) return;
  // The chip is told before the move and reset, since addressed() looks into open_.
  if (I2cTarget* target = addressed()) target->end(t);
  if (recording_) recorded_.push_back(std::move(*open_));
  open_.reset();
}

void I2cBus::start(double t) {
  reached(t);
  finish(t);
}

void I2cBus::stop(double t) {
  reached(t);
  finish(t);
}

bool I2cBus::addressByte(std::uint8_t address, double t) {
  reached(t);
  finish(t);
  I2cTarget* target = targets_[address >> 1];
  // Opened even without a chip, so an unanswered address is recorded too.
  open_ = I2cTransaction{address, target != nullptr, {}, {}};
  if (target) target->begin(address, t);
  return target != nullptr;
}

bool I2cBus::writeByte(std::uint8_t value, double t) {
  reached(t);
  if (!open_) return false;
  open_->written.push_back(value);
  I2cTarget* target = addressed();
  if (target) target->writeByte(open_->address, value, t);
  return target != nullptr;
}

std::uint8_t I2cBus::readByte(double t) {
  reached(t);
  if (!open_) return 0xFF;
  I2cTarget* target = addressed();
  const std::uint8_t value = target ? target->readByte(open_->address, t) : 0xFF;
  open_->read.push_back(value);
  return value;
}

}  // namespace sim
