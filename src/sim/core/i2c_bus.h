// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The module's I2C bus seen as whole transactions: the line decoder reports
// starts, address bytes, data bytes and stops; the bus routes them to the chip
// attached at the address. Chips attach by their write (even) address; the
// read address reaches the same chip.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "sim/core/i2c_target.h"

namespace sim {

// One transaction as it travelled on the bus, from a start to the next start
// or stop. `read` holds what the addressed chip drove (0xFF without a chip).
struct I2cTransaction {
  std::uint8_t address = 0;
  bool acknowledged = false;
  std::vector<std::uint8_t> written;
  std::vector<std::uint8_t> read;

  bool operator==(const I2cTransaction&) const = default;
};

class I2cBus {
 public:
  // Throws std::invalid_argument for an odd address or one already taken.
  void attach(std::uint8_t writeAddress, I2cTarget& target);

  // Keeps every transaction for inspection (tests, traffic checks).
  void setRecording(bool on) { recording_ = on; }
  const std::vector<I2cTransaction>& recorded() const { return recorded_; }

  // The latest moment any line event reached the bus: the module's own
  // time, which goes on while the bridge channel is closed and opened again.
  double time() const { return time_; }

  // Decoder side. A start ends any open transaction.
  void start(double t);
  void stop(double t);
  // Returns whether a chip acknowledged.
  bool addressByte(std::uint8_t address, double t);
  bool writeByte(std::uint8_t value, double t);
  // The byte the addressed chip drives; 0xFF (line left high) without one.
  std::uint8_t readByte(double t);

 private:
  I2cTarget* addressed() const;
  void finish(double t);
  void reached(double t) { time_ = t > time_ ? t : time_; }

  std::array<I2cTarget*, 128> targets_{};
  std::optional<I2cTransaction> open_;
  bool recording_ = false;
  std::vector<I2cTransaction> recorded_;
  double time_ = 0.0;
};

}  // namespace sim
