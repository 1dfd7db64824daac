// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bridge/sim_driver.h"

#include <algorithm>

#include "platform/bridge/description_list.h"
#include "sim/core/protocol_error.h"

namespace bridge {

// Runs the bytes written to the bridge through a simulated MPSSE engine on an I2C bus. write()
// executes a buffer at once and queues its answers, each with the time it falls due; read() sleeps
// on the clock until enough are due and takes them from the front. The channel's state lives in
// open_ and ends with a close, while writes_ and lastHandle_ carry on across opens. mutex_ guards
// it all, and read() releases it while it sleeps.
SimDriver::SimDriver(sim::I2cBus& bus, SimOptions options, std::unique_ptr<Clock> clock)
    : bus_(bus), options_(std::move(options)), clock_(std::move(clock)) {
  if (!options_.capturePath.empty()) capture_.emplace(options_.capturePath);
}

Status SimDriver::listDevices(std::span<char* const> buffers, std::uint32_t& count,
                              std::uint32_t flags) {
  std::lock_guard lock(mutex_);
  // Recorded before the flags are checked, so a refused call is in the capture too.
  if (capture_) capture_->listDevices(flags);
  if (flags != (FT_LIST_ALL | FT_OPEN_BY_DESCRIPTION)) return FT_INVALID_PARAMETER;
  const std::vector<std::string> none;
  count = fillDescriptions(buffers, options_.faults.no_bridge ? none : options_.channels);
  return FT_OK;
}

Status SimDriver::openEx(const char* description, std::uint32_t flags, Handle& handle) {
  std::lock_guard lock(mutex_);
  const std::string wanted = descriptionText(description);
  if (capture_) capture_->openEx(wanted, flags);
  if (flags != FT_OPEN_BY_DESCRIPTION) return FT_INVALID_PARAMETER;
  const auto& channels = options_.channels;
  if (options_.faults.no_bridge ||
      std::find(channels.begin(), channels.end(), wanted) == channels.end()) {
    return FT_DEVICE_NOT_FOUND;
  }
  if (open_) return FT_DEVICE_NOT_OPENED;
  open_.emplace();
  open_->handle = ++lastHandle_;
  // Other listed channels accept writes but produce no answers, so reads there time out.
  open_->onBus = wanted == options_.busChannel;
  open_->mpsse.emplace(bus_);
  open_->idleSince = clock_->now();
  handle = open_->handle;
  return FT_OK;
}

Status SimDriver::setLatencyTimer(Handle handle, std::uint8_t milliseconds) {
  std::lock_guard lock(mutex_);
  if (capture_) capture_->setLatencyTimer(milliseconds);
  return isOpen(handle) ? FT_OK : FT_INVALID_HANDLE;
}

Status SimDriver::setTimeouts(Handle handle, std::uint32_t readMilliseconds,
                              std::uint32_t writeMilliseconds) {
  std::lock_guard lock(mutex_);
  if (capture_) capture_->setTimeouts(readMilliseconds, writeMilliseconds);
  if (!isOpen(handle)) return FT_INVALID_HANDLE;
  open_->readTimeout = readMilliseconds / 1000.0;
  return FT_OK;
}

Status SimDriver::setBitMode(Handle handle, std::uint8_t mask, std::uint8_t mode) {
  std::lock_guard lock(mutex_);
  if (capture_) capture_->setBitMode(mask, mode);
  if (!isOpen(handle)) return FT_INVALID_HANDLE;
  open_->bitMode = mode;
  return FT_OK;
}

Status SimDriver::write(Handle handle, std::span<const std::uint8_t> bytes,
                        std::uint32_t& written) {
  std::lock_guard lock(mutex_);
  if (capture_) capture_->write(bytes);
  written = 0;
  if (!isOpen(handle)) return FT_INVALID_HANDLE;
  const auto& unplugAfter = options_.faults.unplug_after_writes;
  // With a limit of 3, three writes pass and later ones fail, even after a close and a new open.
  if (unplugAfter && writes_ >= *unplugAfter) return FT_IO_ERROR;
  ++writes_;
  Channel& channel = *open_;
  if (channel.onBus) {
    if (channel.bitMode != FT_BITMODE_MPSSE) {
      throw sim::ProtocolError("bytes written to the bridge outside MPSSE mode");
    }
    const double now = clock_->now();
    if (options_.idleFromClock) channel.mpsse->idle(now - channel.idleSince);
    std::vector<std::uint8_t> answers;
    std::vector<double> answerTimes;
    const double busSeconds = channel.mpsse->execute(bytes, answers, answerTimes);
    const bool paced = options_.pacing == SimPacing::BusTime;
    // A paced stream starts once the bus is free. With now 10, busFreeAt 12, busSeconds 1 and an
    // answer time of 0.5, that answer is due at 12.5 and the bus is free again at 13. Unpaced
    // answers get time 0 and are due at once.
    const double clockedFrom = paced ? std::max(now, channel.busFreeAt) : 0.0;
    channel.idleSince = now;
    if (paced) {
      channel.busFreeAt = clockedFrom + busSeconds;
      channel.idleSince = channel.busFreeAt;
    }
    const std::uint8_t mask = options_.faults.corrupt_answers ? 0xFF : 0x00;
    for (std::size_t i = 0; i < answers.size(); ++i) {
      // Each answer comes back once the bus has clocked it in.
      channel.answers.push_back({static_cast<std::uint8_t>(answers[i] ^ mask),
                                 paced ? clockedFrom + answerTimes[i] : 0.0});
    }
  }
  written = static_cast<std::uint32_t>(bytes.size());
  return FT_OK;
}

// Counts the answers due by `when` with a binary search: times 1.0, 1.2 and 1.5 give 2 for 1.2.
// Needs an open channel and mutex_ held.
std::size_t SimDriver::availableBy(double when) const {
  const auto& answers = open_->answers;
  // Availability times never decrease along the queue.
  return static_cast<std::size_t>(
      std::partition_point(answers.begin(), answers.end(),
                           [when](const Answer& a) { return a.availableAt <= when; }) -
      answers.begin());
}

Status SimDriver::read(Handle handle, std::span<std::uint8_t> destination,
                       std::uint32_t& received) {
  std::unique_lock lock(mutex_);
  received = 0;
  if (!isOpen(handle)) {
    if (capture_) capture_->read(destination.size(), {});
    return FT_INVALID_HANDLE;
  }
  const std::size_t wanted = destination.size();
  const double now = clock_->now();
  const double deadline = now + open_->readTimeout;
  double until = deadline;
  if (open_->answers.size() >= wanted) {
    // With enough answers queued, waits only for the last one wanted, or for the deadline if that
    // is sooner. A zero-byte read does not wait, and must not index wanted - 1.
    until = wanted == 0 ? now : std::min(deadline, open_->answers[wanted - 1].availableAt);
  }
  if (until > now) {
    // Released so that writes and a close can go on meanwhile. The channel may be gone or reopened
    // under a new handle afterwards, hence the second check.
    lock.unlock();
    clock_->sleepUntil(until);
    lock.lock();
    if (!isOpen(handle)) return FT_INVALID_HANDLE;
  }
  // Counted by the planned time, not the clock's, so oversleeping brings in no extra answers.
  const std::size_t count = std::min(wanted, availableBy(until));
  auto& answers = open_->answers;
  for (std::size_t i = 0; i < count; ++i) destination[i] = answers[i].value;
  answers.erase(answers.begin(), answers.begin() + static_cast<std::ptrdiff_t>(count));
  if (capture_) capture_->read(wanted, destination.first(count));
  received = static_cast<std::uint32_t>(count);
  return FT_OK;
}

void SimDriver::idle(double seconds) {
  std::lock_guard lock(mutex_);
  if (open_) open_->mpsse->idle(seconds);
}

Status SimDriver::close(Handle handle) {
  std::lock_guard lock(mutex_);
  if (capture_) capture_->close();
  if (!isOpen(handle)) return FT_INVALID_HANDLE;
  // Drops the engine and any unread answers with the channel.
  open_.reset();
  return FT_OK;
}

}  // namespace bridge
