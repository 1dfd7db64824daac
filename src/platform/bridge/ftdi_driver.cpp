// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bridge/ftdi_driver.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/bridge/description_list.h"

namespace bridge {
namespace {

// Serves the driver calls for one open USB channel with the help of a reader thread. openEx finds
// the channel by name and starts the thread; drainAnswers moves incoming bytes into answers_,
// where read() collects them, while write() goes straight to the USB side. callMutex_ serialises
// the calls except read(), which takes only answersMutex_ so that a close can end its wait. Where
// both locks are needed, callMutex_ comes first. The reader never takes callMutex_, so closeLocked
// can join it while holding that lock.
constexpr const char* kChannelSuffixes[] = {" A", " B"};
// One read of the reader thread: a multiple of both packet sizes.
constexpr std::size_t kReadChunk = 4096;

std::vector<std::string> channelNames(const std::vector<std::string>& products) {
  std::vector<std::string> names;
  for (const std::string& product : products) {
    // A device without a name gets no channels: products {"X", ""} give "X A" and "X B".
    if (product.empty()) continue;
    for (const char* suffix : kChannelSuffixes) names.push_back(product + suffix);
  }
  return names;
}

}  // namespace

FtdiDriver::FtdiDriver(std::unique_ptr<FtdiUsb> usb) : usb_(std::move(usb)) {}

FtdiDriver::~FtdiDriver() {
  std::lock_guard lock(callMutex_);
  if (openHandle_ != 0) closeLocked();
}

Status FtdiDriver::listDevices(std::span<char* const> buffers, std::uint32_t& count,
                               std::uint32_t flags) {
  if (flags != (FT_LIST_ALL | FT_OPEN_BY_DESCRIPTION)) return FT_INVALID_PARAMETER;
  std::lock_guard lock(callMutex_);
  const auto products = usb_->products();
  if (!products) {
    lastListing_ = Listing::Unknown;
    return FT_OTHER_ERROR;
  }
  // A bridge that gave no name could not be opened to ask: on Linux, its USB
  // node refuses this user.
  const bool named = std::any_of(products->begin(), products->end(),
                                 [](const std::string& p) { return !p.empty(); });
  lastListing_ = products->empty() ? Listing::NoDevice
                 : named           ? Listing::Found
                                   : Listing::Unreadable;
  // Bridges that are all unreadable still give FT_OK with a count of 0; only lastListing_ tells
  // this from an empty bus.
  count = fillDescriptions(buffers, channelNames(*products));
  return FT_OK;
}

Status FtdiDriver::openEx(const char* description, std::uint32_t flags, Handle& handle) {
  if (flags != FT_OPEN_BY_DESCRIPTION) return FT_INVALID_PARAMETER;
  std::lock_guard lock(callMutex_);
  accessDenied_ = false;
  if (openHandle_ != 0) return FT_DEVICE_NOT_OPENED;
  // Listed afresh because open() takes a position in this order. Nameless devices are skipped
  // below but keep their index.
  const auto products = usb_->products();
  if (!products) return FT_OTHER_ERROR;
  const std::string wanted = descriptionText(description);
  for (std::size_t device = 0; device < products->size(); ++device) {
    const std::string& product = (*products)[device];
    if (product.empty()) continue;
    for (int channel = 0; channel < 2; ++channel) {
      if (wanted != product + kChannelSuffixes[channel]) continue;
      const UsbOpen opened = usb_->open(device, channel);
      if (opened != UsbOpen::Opened) {
        accessDenied_ = opened == UsbOpen::AccessDenied;
        return FT_DEVICE_NOT_OPENED;
      }
      {
        // Reset before the reader starts, so that no bytes or purge request of an earlier session
        // reach this one. reading_ must already be true, or a write right after the open would
        // fail.
        std::lock_guard answersLock(answersMutex_);
        answers_.clear();
        reading_ = true;
        lateAnswers_ = false;
        purgeRequested_ = false;
      }
      reader_ = std::jthread([this](std::stop_token stop) { drainAnswers(stop); });
      openHandle_ = ++lastHandle_;
      handle = openHandle_;
      return FT_OK;
    }
  }
  return FT_DEVICE_NOT_FOUND;
}

void FtdiDriver::drainAnswers(std::stop_token stop) {
  std::vector<std::uint8_t> chunk(kReadChunk);
  while (!stop.stop_requested()) {
    {
      std::lock_guard lock(answersMutex_);
      if (purgeRequested_) {
        usb_->purgeAnswers();
        answers_.clear();
        purgeRequested_ = false;
        answersChanged_.notify_all();
      }
    }
    // Runs without answersMutex_, so read() can empty the queue meanwhile. A stop or purge request
    // is noticed only after this call returns.
    const int n = usb_->read(chunk);
    std::lock_guard lock(answersMutex_);
    if (n < 0) {
      reading_ = false;  // the device is gone: nothing more will arrive
      answersChanged_.notify_all();
      return;
    }
    if (n > 0) {
      answers_.insert(answers_.end(), chunk.begin(), chunk.begin() + n);
      answersChanged_.notify_all();
    }
  }
}

Status FtdiDriver::setLatencyTimer(Handle handle, std::uint8_t milliseconds) {
  std::lock_guard lock(callMutex_);
  if (!isOpen(handle)) return FT_INVALID_HANDLE;
  return usb_->setLatencyTimer(milliseconds) ? FT_OK : FT_IO_ERROR;
}

Status FtdiDriver::setTimeouts(Handle handle, std::uint32_t readMilliseconds,
                               std::uint32_t writeMilliseconds) {
  std::lock_guard lock(callMutex_);
  if (!isOpen(handle)) return FT_INVALID_HANDLE;
  // read() waits against this copy; it is atomic because read() does not take callMutex_.
  readTimeoutMs_ = static_cast<int>(readMilliseconds);
  usb_->setTimeouts(static_cast<int>(readMilliseconds), static_cast<int>(writeMilliseconds));
  return FT_OK;
}

Status FtdiDriver::setBitMode(Handle handle, std::uint8_t mask, std::uint8_t mode) {
  std::lock_guard lock(callMutex_);
  if (!isOpen(handle)) return FT_INVALID_HANDLE;
  return usb_->setBitMode(mask, mode) ? FT_OK : FT_IO_ERROR;
}

void FtdiDriver::dropLateAnswers() {
  std::unique_lock lock(answersMutex_);
  if (!lateAnswers_) return;
  lateAnswers_ = false;
  purgeRequested_ = true;
  // The reader purges between two of its reads, so that no answer of the
  // abandoned request is still on its way in.
  answersChanged_.wait(lock, [this] { return !purgeRequested_ || !reading_; });
  // Cleared again: the reader may have queued more bytes before this thread woke, or ended without
  // purging.
  answers_.clear();
}

Status FtdiDriver::write(Handle handle, std::span<const std::uint8_t> bytes,
                         std::uint32_t& written) {
  written = 0;
  std::lock_guard lock(callMutex_);
  if (!isOpen(handle)) return FT_INVALID_HANDLE;
  {
    std::lock_guard answersLock(answersMutex_);
    if (!reading_) return FT_IO_ERROR;
  }
  // Must come before the USB write, since a purge after it could drop the answers to this very
  // request.
  dropLateAnswers();
  const int n = usb_->write(bytes);
  if (n < 0) return FT_IO_ERROR;
  written = static_cast<std::uint32_t>(n);
  return FT_OK;
}

// Waits until enough bytes are queued, the device is lost, the handle is closed or the deadline
// passes, then takes what is there. If 10 bytes are wanted and 6 have come by the deadline, it
// returns FT_OK with received 6 and sets lateAnswers_, so the next write drops the other 4.
Status FtdiDriver::read(Handle handle, std::span<std::uint8_t> destination,
                        std::uint32_t& received) {
  received = 0;
  if (!isOpen(handle)) return FT_INVALID_HANDLE;
  const std::size_t wanted = destination.size();
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(readTimeoutMs_.load());
  std::unique_lock lock(answersMutex_);
  answersChanged_.wait_until(
      lock, deadline, [&] { return answers_.size() >= wanted || !reading_ || !isOpen(handle); });
  const std::size_t count = std::min(wanted, answers_.size());
  std::copy_n(answers_.begin(), count, destination.begin());
  answers_.erase(answers_.begin(), answers_.begin() + static_cast<std::ptrdiff_t>(count));
  received = static_cast<std::uint32_t>(count);
  if (count == wanted) return FT_OK;
  // Checked before reading_, because closeLocked clears reading_ too and a close would look like a
  // lost device.
  if (!isOpen(handle)) return FT_INVALID_HANDLE;
  if (!reading_) return FT_IO_ERROR;
  lateAnswers_ = true;
  return FT_OK;  // a timeout: a short count, as the vendor driver reports it
}

// Needs callMutex_ held. The handle is cleared before the notify so that a waiting read finds its
// condition true, and the reader is joined before usb_->close() because it may still be inside
// usb_->read().
void FtdiDriver::closeLocked() {
  openHandle_ = 0;
  reader_.request_stop();
  {
    std::lock_guard lock(answersMutex_);
    answersChanged_.notify_all();  // a waiting read sees the handle gone
  }
  if (reader_.joinable()) reader_.join();
  usb_->close();
  std::lock_guard lock(answersMutex_);
  answers_.clear();
  reading_ = false;
}

Status FtdiDriver::close(Handle handle) {
  std::lock_guard lock(callMutex_);
  if (!isOpen(handle)) return FT_INVALID_HANDLE;
  closeLocked();
  return FT_OK;
}

}  // namespace bridge
