// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bridge/libftdi_usb.h"

#include <ftdi.h>
#include <libusb.h>

#include <climits>

#include "platform/bridge/ftdi_driver.h"

namespace bridge {
namespace {

constexpr int kVendor = 0x0403;
constexpr int kDualChannelProduct = 0x6010;
// Each USB transfer costs a round trip; long streams go out in few of them.
constexpr unsigned kWriteChunk = 64 * 1024;
// ftdi_usb_open_dev: libusb_open failed, or claiming the interface failed.
constexpr int kOpenFailed = -4;
constexpr int kClaimFailed = -5;
constexpr int kDetachRefused = -8;

struct ContextDeleter {
  void operator()(ftdi_context* context) const { ftdi_free(context); }
};
using Context = std::unique_ptr<ftdi_context, ContextDeleter>;

struct DeviceList {
  ftdi_device_list* head = nullptr;
  ~DeviceList() { ftdi_list_free(&head); }
};

// libftdi reports a failed libusb_open without its reason: ask again.
UsbOpen whyOpenFailed(libusb_device* device) {
  libusb_device_handle* handle = nullptr;
  const int status = libusb_open(device, &handle);
  if (status == 0) {
    libusb_close(handle);
    return UsbOpen::Failed;
  }
  if (status == LIBUSB_ERROR_ACCESS) return UsbOpen::AccessDenied;
  if (status == LIBUSB_ERROR_BUSY) return UsbOpen::Busy;
  return UsbOpen::Failed;
}

// libftdi gives up after claiming the interface (reset or baud rate failed)
// with the handle closed and the serial driver still detached: give it back.
void reattachSerialDriver(libusb_device* device, int interface) {
  libusb_device_handle* handle = nullptr;
  if (libusb_open(device, &handle) != 0) return;
  if (libusb_kernel_driver_active(handle, interface) == 0) {
    libusb_attach_kernel_driver(handle, interface);
  }
  libusb_close(handle);
}

}  // namespace

LibftdiUsb::~LibftdiUsb() {
  close();
}

// Listing uses a context of its own: asking a device for its strings closes
// whatever handle the context holds.
std::optional<std::vector<std::string>> LibftdiUsb::products() {
  Context context(ftdi_new());
  if (!context) return std::nullopt;
  DeviceList list;
  if (ftdi_usb_find_all(context.get(), &list.head, kVendor, kDualChannelProduct) < 0) {
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (ftdi_device_list* entry = list.head; entry != nullptr; entry = entry->next) {
    char product[128] = {};
    const bool asked = ftdi_usb_get_strings(context.get(), entry->dev, nullptr, 0, product,
                                            sizeof product, nullptr, 0) == 0;
    names.emplace_back(asked ? product : "");
  }
  return names;
}

// The product string alone does not name a channel, so the device is opened
// by its place in the listing with the channel chosen beforehand. The
// kernel's serial driver is detached from the channel and given back on close.
UsbOpen LibftdiUsb::open(std::size_t device, int channel) {
  close();
  Context context(ftdi_new());
  if (!context) return UsbOpen::Failed;
  if (ftdi_set_interface(context.get(), channel == 0 ? INTERFACE_A : INTERFACE_B) < 0) {
    return UsbOpen::Failed;
  }
  context->module_detach_mode = AUTO_DETACH_REATACH_SIO_MODULE;
  DeviceList list;
  if (ftdi_usb_find_all(context.get(), &list.head, kVendor, kDualChannelProduct) < 0) {
    return UsbOpen::Failed;
  }
  ftdi_device_list* entry = list.head;
  for (std::size_t i = 0; entry != nullptr && i < device; ++i) entry = entry->next;
  if (entry == nullptr) return UsbOpen::Failed;
  const int status = ftdi_usb_open_dev(context.get(), entry->dev);
  if (status == kOpenFailed) return whyOpenFailed(entry->dev);
  if (status == kClaimFailed) return UsbOpen::Busy;
  if (status == kDetachRefused) return UsbOpen::AccessDenied;
  if (status < 0) {
    reattachSerialDriver(entry->dev, channel);
    return UsbOpen::Failed;
  }
  ftdi_write_data_set_chunksize(context.get(), kWriteChunk);
  ftdi_tcioflush(context.get());  // no stale bytes from an earlier session
  open_ = context.release();
  return UsbOpen::Opened;
}

bool LibftdiUsb::setLatencyTimer(std::uint8_t milliseconds) {
  return open_ && ftdi_set_latency_timer(open_, milliseconds) >= 0;
}

void LibftdiUsb::setTimeouts(int readMilliseconds, int writeMilliseconds) {
  if (!open_) return;
  open_->usb_read_timeout = readMilliseconds;
  open_->usb_write_timeout = writeMilliseconds;
}

bool LibftdiUsb::setBitMode(std::uint8_t mask, std::uint8_t mode) {
  return open_ && ftdi_set_bitmode(open_, mask, mode) >= 0;
}

int LibftdiUsb::write(std::span<const std::uint8_t> bytes) {
  if (!open_ || bytes.size() > static_cast<std::size_t>(INT_MAX)) return -1;
  return ftdi_write_data(open_, bytes.data(), static_cast<int>(bytes.size()));
}

int LibftdiUsb::read(std::span<std::uint8_t> destination) {
  if (!open_) return -1;
  const int size = destination.size() > static_cast<std::size_t>(INT_MAX)
                       ? INT_MAX
                       : static_cast<int>(destination.size());
  return ftdi_read_data(open_, destination.data(), size);
}

bool LibftdiUsb::purgeAnswers() {
  return open_ && ftdi_tciflush(open_) >= 0;
}

void LibftdiUsb::close() {
  if (!open_) return;
  ftdi_usb_close(open_);
  ftdi_free(open_);
  open_ = nullptr;
}

std::unique_ptr<Driver> makeLibftdiDriver() {
  return std::make_unique<FtdiDriver>(std::make_unique<LibftdiUsb>());
}

}  // namespace bridge
