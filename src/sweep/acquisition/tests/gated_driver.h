// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bridge in front of another that can hold the acquisition in the middle
// of its transfer: the sweep's stream has gone out, its answers are not read
// yet and RunI2C is raised. The test acts meanwhile, then lets it go on.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/bridge/driver.h"
#include "state/instrument.h"

namespace orv::testing {

class GatedDriver final : public bridge::Driver {
 public:
  GatedDriver(bridge::Driver& inner, ModuleData& module) : inner_(inner), module_(module) {}

  // The next transfer read waits at the gate until Release.
  void Arm() {
    std::lock_guard lock(mutex_);
    armed_ = true;
    reached_ = false;
  }
  void WaitReached() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return reached_; });
  }
  void Release() {
    std::lock_guard lock(mutex_);
    armed_ = false;
    ++released_;
    changed_.notify_all();
  }
  // Lets the held transfer go on and holds the next one.
  void PassOne() {
    std::lock_guard lock(mutex_);
    reached_ = false;
    ++released_;
    changed_.notify_all();
  }
  // Unplugged, writes and reads fail at once as the USB backend's do.
  void Unplug(bool unplugged) {
    std::lock_guard lock(mutex_);
    unplugged_ = unplugged;
  }
  bool Unplugged() const {
    std::lock_guard lock(mutex_);
    return unplugged_;
  }
  std::size_t Writes() const {
    std::lock_guard lock(mutex_);
    return writes_;
  }
  // Answer bytes asked for by each transfer (reads while RunI2C is raised).
  std::vector<std::size_t> TransferReads() const {
    std::lock_guard lock(mutex_);
    return transferReads_;
  }

  bridge::Status listDevices(std::span<char* const> buffers, std::uint32_t& count,
                             std::uint32_t flags) override {
    return inner_.listDevices(buffers, count, flags);
  }
  bridge::Status openEx(const char* description, std::uint32_t flags,
                        bridge::Handle& handle) override {
    return inner_.openEx(description, flags, handle);
  }
  bridge::Status setLatencyTimer(bridge::Handle handle, std::uint8_t ms) override {
    return inner_.setLatencyTimer(handle, ms);
  }
  bridge::Status setTimeouts(bridge::Handle handle, std::uint32_t readMs,
                             std::uint32_t writeMs) override {
    return inner_.setTimeouts(handle, readMs, writeMs);
  }
  bridge::Status setBitMode(bridge::Handle handle, std::uint8_t mask, std::uint8_t mode) override {
    return inner_.setBitMode(handle, mask, mode);
  }
  bridge::Status write(bridge::Handle handle, std::span<const std::uint8_t> bytes,
                       std::uint32_t& written) override {
    {
      std::lock_guard lock(mutex_);
      ++writes_;
      if (unplugged_) return bridge::FT_IO_ERROR;
    }
    return inner_.write(handle, bytes, written);
  }
  bridge::Status read(bridge::Handle handle, std::span<std::uint8_t> destination,
                      std::uint32_t& received) override {
    if (Unplugged()) {
      received = 0;
      return bridge::FT_IO_ERROR;
    }
    if (InTransfer()) {
      std::unique_lock lock(mutex_);
      transferReads_.push_back(destination.size());
      if (armed_) {
        reached_ = true;
        changed_.notify_all();
        // Counted, so that arming again right after a release holds the next
        // transfer rather than this one.
        const std::uint64_t held = released_;
        changed_.wait(lock, [this, held] { return released_ != held; });
      }
    }
    return inner_.read(handle, destination, received);
  }
  bridge::Status close(bridge::Handle handle) override { return inner_.close(handle); }

 private:
  bool InTransfer() {
    std::lock_guard lock(module_.linkLock);
    return module_.RunI2C != 0;
  }

  bridge::Driver& inner_;
  ModuleData& module_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool armed_ = false;
  bool reached_ = false;
  bool unplugged_ = false;
  std::uint64_t released_ = 0;
  std::size_t writes_ = 0;
  std::vector<std::size_t> transferReads_;
};

}  // namespace orv::testing
