#include "platform/bridge/ftdi_driver.h"

#include <string>
#include <vector>

#include "platform/bridge/description_list.h"

namespace bridge {
namespace {

constexpr const char* kChannelSuffixes[] = {" A", " B"};

std::vector<std::string> channelNames(const std::vector<std::string>& products) {
  std::vector<std::string> names;
  for (const std::string& product : products) {
    if (product.empty()) continue;
    for (const char* suffix : kChannelSuffixes) names.push_back(product + suffix);
  }
  return names;
}

}  // namespace

FtdiDriver::FtdiDriver(std::unique_ptr<FtdiUsb> usb, std::unique_ptr<Clock> clock)
    : usb_(std::move(usb)), clock_(std::move(clock)) {}

Status FtdiDriver::listDevices(std::span<char* const> buffers, std::uint32_t& count,
                               std::uint32_t flags) {
  if (flags != (FT_LIST_ALL | FT_OPEN_BY_DESCRIPTION)) return FT_INVALID_PARAMETER;
  const auto products = usb_->products();
  if (!products) return FT_OTHER_ERROR;
  count = fillDescriptions(buffers, channelNames(*products));
  return FT_OK;
}

Status FtdiDriver::openEx(const char* description, std::uint32_t flags, Handle& handle) {
  if (flags != FT_OPEN_BY_DESCRIPTION) return FT_INVALID_PARAMETER;
  if (openHandle_ != 0) return FT_DEVICE_NOT_OPENED;
  const auto products = usb_->products();
  if (!products) return FT_OTHER_ERROR;
  const std::string wanted = descriptionText(description);
  for (std::size_t device = 0; device < products->size(); ++device) {
    const std::string& product = (*products)[device];
    if (product.empty()) continue;
    for (int channel = 0; channel < 2; ++channel) {
      if (wanted != product + kChannelSuffixes[channel]) continue;
      if (!usb_->open(device, channel)) return FT_DEVICE_NOT_OPENED;
      openHandle_ = ++lastHandle_;
      handle = openHandle_;
      return FT_OK;
    }
  }
  return FT_DEVICE_NOT_FOUND;
}

Status FtdiDriver::setLatencyTimer(Handle handle, std::uint8_t milliseconds) {
  if (!isOpen(handle)) return FT_INVALID_HANDLE;
  return usb_->setLatencyTimer(milliseconds) ? FT_OK : FT_IO_ERROR;
}

Status FtdiDriver::setTimeouts(Handle handle, std::uint32_t readMilliseconds,
                               std::uint32_t writeMilliseconds) {
  if (!isOpen(handle)) return FT_INVALID_HANDLE;
  readTimeout_ = readMilliseconds / 1000.0;
  usb_->setTimeouts(static_cast<int>(readMilliseconds), static_cast<int>(writeMilliseconds));
  return FT_OK;
}

Status FtdiDriver::setBitMode(Handle handle, std::uint8_t mask, std::uint8_t mode) {
  if (!isOpen(handle)) return FT_INVALID_HANDLE;
  return usb_->setBitMode(mask, mode) ? FT_OK : FT_IO_ERROR;
}

Status FtdiDriver::write(Handle handle, std::span<const std::uint8_t> bytes,
                         std::uint32_t& written) {
  written = 0;
  if (!isOpen(handle)) return FT_INVALID_HANDLE;
  const int n = usb_->write(bytes);
  if (n < 0) return FT_IO_ERROR;
  written = static_cast<std::uint32_t>(n);
  return FT_OK;
}

Status FtdiDriver::read(Handle handle, std::span<std::uint8_t> destination,
                        std::uint32_t& received) {
  received = 0;
  if (!isOpen(handle)) return FT_INVALID_HANDLE;
  const double deadline = clock_->now() + readTimeout_;
  std::size_t got = 0;
  while (got < destination.size()) {
    const int n = usb_->read(destination.subspan(got));
    if (n < 0) {
      received = static_cast<std::uint32_t>(got);
      return FT_IO_ERROR;
    }
    got += static_cast<std::size_t>(n);
    if (got < destination.size() && clock_->now() >= deadline) break;
  }
  received = static_cast<std::uint32_t>(got);
  return FT_OK;
}

Status FtdiDriver::close(Handle handle) {
  if (!isOpen(handle)) return FT_INVALID_HANDLE;
  usb_->close();
  openHandle_ = 0;
  return FT_OK;
}

}  // namespace bridge
