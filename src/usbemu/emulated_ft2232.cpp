// SPDX-License-Identifier: GPL-3.0-or-later
#include "usbemu/emulated_ft2232.h"

#include <linux/ioctl.h>
#include <linux/usbdevice_fs.h>
#include <umockdev.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "usbemu/usb_descriptors.h"

namespace usbemu {
namespace {

// Answers the usbdevfs requests of a client program from a chip model. Control URBs finish inside
// submit(), while bulk URBs wait in pending_ until progress() has moved their bytes through the
// chip; both then pass through completed_, from which reap() copies the results into the client's
// URB. Requests, the clock thread and unplug() or replug() all work on the same queues and chip,
// so each takes mutex_ first, and the helpers they call expect it to be held already.
constexpr std::size_t kSetupBytes = 8;
constexpr std::uint8_t kGetDescriptor = 0x06;
constexpr std::uint8_t kStringDescriptor = 0x03;
// These two bits of the request type tell standard from vendor requests: 0xC0 & 0x60 is 0x40, so
// that request goes to the chip model.
constexpr std::uint8_t kTypeMask = 0x60;
constexpr std::uint8_t kTypeStandard = 0x00;
// The longest the chip rests while transfers wait (an OUT transfer waiting
// for room in the answer buffer moves on with the IN transfer that makes it).
constexpr double kLongestSleep = 0.001;

gboolean onIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer self) {
  return static_cast<EmulatedFt2232*>(self)->handle(client) ? TRUE : FALSE;
}

// Channel of a bulk endpoint: 0x81/0x02 are A, 0x83/0x04 are B.
int channelOf(int endpoint) {
  return (endpoint & 0x0F) <= 2 ? 0 : 1;
}

}  // namespace

// The chip is built from options_, not from the parameter, which has been moved from by then;
// options_ is kept because replug() builds another chip from it.
EmulatedFt2232::EmulatedFt2232(sim::I2cBus& bus, ChipOptions options)
    : bus_(bus), options_(std::move(options)), chip_(std::make_unique<Ft2232Chip>(bus_, options_)) {
  testbed_ = umockdev_testbed_new();
  handler_ = umockdev_ioctl_base_new();
  g_signal_connect(handler_, "handle-ioctl", G_CALLBACK(onIoctl), this);
  GError* error = nullptr;
  // The handler first: the node must answer as soon as it exists.
  if (!umockdev_testbed_attach_ioctl(testbed_, kDeviceNode, handler_, &error) ||
      !umockdev_testbed_add_from_string(testbed_, deviceRecord(options_.kind).c_str(), &error)) {
    const std::string message = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    // The destructor does not run when a constructor throws, so both references are dropped here.
    // The clock thread has not started yet at this point.
    g_object_unref(handler_);
    g_object_unref(testbed_);
    throw std::runtime_error("cannot create the emulated FT2232: " + message);
  }
  clock_ = std::jthread([this](std::stop_token stop) { runClock(stop); });
}

EmulatedFt2232::~EmulatedFt2232() {
  // The clock is joined first because it works on the chip and the queues. The stop request also
  // wakes it from either of its waits.
  clock_.request_stop();
  clock_.join();
  umockdev_testbed_detach_ioctl(testbed_, kDeviceNode, nullptr);
  {
    std::lock_guard lock(mutex_);
    for (Urb& urb : pending_) release(urb);
    for (Urb& urb : completed_) release(urb);
  }
  g_object_unref(handler_);
  g_object_unref(testbed_);  // removes its folder
}

double EmulatedFt2232::now() const {
  // Seconds since construction, the one time base for the chip's due times, urb.posted and the
  // clock's wake-ups. It runs on across a replug.
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

// As the kernel does on a disconnect: the URBs in flight end with
// -ESHUTDOWN and can still be reaped; every other request fails.
void EmulatedFt2232::unplug() {
  std::lock_guard lock(mutex_);
  unplugged_ = true;
  for (Urb& urb : pending_) {
    urb.status = -ESHUTDOWN;
    // Bytes gathered so far are dropped, so a cut IN transfer is reaped with length 0, while an
    // OUT transfer still reports what the chip had taken.
    urb.in.clear();
    complete(std::move(urb));
  }
  // Moving a Urb copies its raw pointers, so the entries left here still name references that
  // completed_ now owns. They must be cleared without release(), or the data would be unreferenced
  // twice.
  pending_.clear();
  ready_.notify();  // pollers learn of the loss at their next reap
}

// URBs of the lost device that were not reaped are released without a completion. The new chip
// starts with its default latency timer, outside MPSSE mode, and can hold its answers back once
// more.
void EmulatedFt2232::replug() {
  std::lock_guard lock(mutex_);
  for (Urb& urb : pending_) release(urb);
  for (Urb& urb : completed_) release(urb);
  pending_.clear();
  completed_.clear();
  chip_ = std::make_unique<Ft2232Chip>(bus_, options_);
  unplugged_ = false;
}

void EmulatedFt2232::release(Urb& urb) {
  if (urb.buffer) umockdev_ioctl_data_unref(urb.buffer);
  if (urb.data) umockdev_ioctl_data_unref(urb.data);
  urb.buffer = urb.data = nullptr;
}

bool EmulatedFt2232::handle(UMockdevIoctlClient* client) {
  const unsigned long request = umockdev_ioctl_client_get_request(client);
  std::unique_lock lock(mutex_);
  if (unplugged_) {
    const bool reaping = request == USBDEVFS_REAPURB || request == USBDEVFS_REAPURBNDELAY;
    // URBs that finished before or at the unplug are handed out first; once none are left the
    // client gets ENODEV rather than EAGAIN, and so learns that the device is gone.
    if (reaping && !completed_.empty()) {
      reap(client);
    } else {
      umockdev_ioctl_client_complete(client, -1, ENODEV);
    }
    return true;
  }
  switch (request) {
    case USBDEVFS_GET_CAPABILITIES: {
      UMockdevIoctlData* caps =
          umockdev_ioctl_data_resolve(umockdev_ioctl_client_get_arg(client), 0, 4, nullptr);
      // One URB per transfer, whatever its length.
      const std::uint32_t value = USBDEVFS_CAP_BULK_SCATTER_GATHER |
                                  USBDEVFS_CAP_BULK_CONTINUATION | USBDEVFS_CAP_NO_PACKET_SIZE_LIM |
                                  USBDEVFS_CAP_REAP_AFTER_DISCONNECT | USBDEVFS_CAP_ZERO_PACKET;
      std::memcpy(caps->data, &value, sizeof value);
      umockdev_ioctl_client_complete(client, 0, 0);
      umockdev_ioctl_data_unref(caps);
      return true;
    }
    case USBDEVFS_CLAIMINTERFACE:
    case USBDEVFS_RELEASEINTERFACE:
    case USBDEVFS_CLEAR_HALT:
    case USBDEVFS_RESET:
    case USBDEVFS_RESETEP:
    case USBDEVFS_SETINTERFACE:
    case USBDEVFS_SETCONFIGURATION:
      umockdev_ioctl_client_complete(client, 0, 0);
      return true;
    case USBDEVFS_GETDRIVER:
    case USBDEVFS_IOCTL:
      umockdev_ioctl_client_complete(client, -1, ENODATA);  // no kernel driver bound
      return true;
    case USBDEVFS_SUBMITURB:
      submit(client);
      return true;
    case USBDEVFS_REAPURB:
    case USBDEVFS_REAPURBNDELAY:
      // Picks up packets that fell due since the clock's last pass, so this reap can already
      // return them.
      progress();
      reap(client);
      return true;
    case USBDEVFS_DISCARDURB:
      discard(client);
      return true;
    default:
      umockdev_ioctl_client_complete(client, -1, ENOTTY);
      return true;
  }
}

void EmulatedFt2232::submit(UMockdevIoctlClient* client) {
  UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
  Urb urb;
  urb.data = umockdev_ioctl_data_resolve(arg, 0, sizeof(usbdevfs_urb), nullptr);
  auto* raw = reinterpret_cast<usbdevfs_urb*>(urb.data->data);
  urb.buffer = umockdev_ioctl_data_resolve(urb.data, offsetof(usbdevfs_urb, buffer),
                                           static_cast<gsize>(raw->buffer_length), nullptr);
  // The URB's address in the client's own memory, the key by which discard() finds it again.
  urb.clientAddress = urb.data->client_addr;
  urb.endpoint = raw->endpoint;
  urb.control = raw->type == USBDEVFS_URB_TYPE_CONTROL;
  urb.length = static_cast<std::size_t>(raw->buffer_length);
  urb.posted = now();
  if (urb.control) {
    runControl(urb);
    complete(std::move(urb));
  } else if (raw->type == USBDEVFS_URB_TYPE_BULK) {
    pending_.push_back(std::move(urb));
    progress();
    // The clock's timed wait tests this count, so a notification alone would not end it. A new IN
    // transfer may be due earlier than the wake-up time already chosen.
    ++submissions_;
    transfersWaiting_.notify_one();
  } else {
    release(urb);
    umockdev_ioctl_client_complete(client, -1, EINVAL);
    return;
  }
  umockdev_ioctl_client_complete(client, 0, 0);
}

void EmulatedFt2232::runControl(Urb& urb) {
  if (urb.length < kSetupBytes) {
    urb.status = -EINVAL;
    return;
  }
  const std::uint8_t* setup = urb.buffer->data;
  const std::uint8_t requestType = setup[0];
  const std::uint8_t request = setup[1];
  // Setup fields are little-endian: bytes 02 03 give 0x0302, a string descriptor (3) with index 2.
  const auto value = static_cast<std::uint16_t>(setup[2] | setup[3] << 8);
  const auto index = static_cast<std::uint16_t>(setup[4] | setup[5] << 8);
  const auto length = static_cast<std::uint16_t>(setup[6] | setup[7] << 8);
  std::optional<std::vector<std::uint8_t>> answer;
  if ((requestType & kTypeMask) == kTypeStandard) {
    if (request == kGetDescriptor && (value >> 8) == kStringDescriptor) {
      answer = stringDescriptor(chip_->product(), static_cast<std::uint8_t>(value & 0xFF));
      if (answer && answer->size() > length) answer->resize(length);
    }
  } else {
    answer = chip_->control(requestType, request, value, index, length, now());
  }
  if (!answer) {
    // The submission itself still succeeds; the client sees the stall as the URB's status when it
    // reaps it.
    urb.status = -EPIPE;  // stalled
    return;
  }
  urb.in = std::move(*answer);
}

void EmulatedFt2232::complete(Urb&& urb) {
  completed_.push_back(std::move(urb));
  ready_.notify();
}

// Moves every bulk URB on as far as the chip allows now: OUT data into the
// engine (waiting while the answer buffer is full), IN transfers once their
// packets are due. An IN transfer that empties the answer buffer lets a
// waiting OUT transfer go on at once.
void EmulatedFt2232::progress() {
  // An OUT transfer queued ahead of the IN transfer is visited too early in the first pass. With
  // 384 answers waiting it can move nothing; once the IN transfer has taken 62 of them, the second
  // pass finds room for 62 command bytes.
  if (progressOnce()) progressOnce();
}

bool EmulatedFt2232::progressOnce() {
  const double t = now();
  bool answersTaken = false;
  for (auto it = pending_.begin(); it != pending_.end();) {
    Urb& urb = *it;
    const int channel = channelOf(urb.endpoint);
    bool done = false;
    if ((urb.endpoint & 0x80) == 0) {
      const std::span<const std::uint8_t> rest(urb.buffer->data + urb.done, urb.length - urb.done);
      // If the chip takes 400 of 500 bytes, the next pass offers the last 100 as resumed, so the
      // wait is not counted as idle time on the bus.
      urb.done += chip_->bulkOut(channel, rest, t, urb.done > 0);
      done = urb.done == urb.length;
    } else {
      const std::size_t before = urb.in.size();
      done = chip_->bulkIn(channel, urb.length, t, urb.in);
      answersTaken = answersTaken || urb.in.size() != before;
    }
    if (done) {
      complete(std::move(urb));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  return answersTaken;
}

// The chip works on while the program waits for its transfers, as the real
// one does between the host's requests: the clock wakes when the next IN
// transfer falls due (a submission may bring that forward).
void EmulatedFt2232::runClock(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (!stop.stop_requested()) {
    if (pending_.empty() || unplugged_) {
      transfersWaiting_.wait(lock, stop, [this] { return !pending_.empty() && !unplugged_; });
      continue;
    }
    double due = now() + kLongestSleep;
    for (const Urb& urb : pending_) {
      // With a 16 ms latency timer, a last packet at 1.990 s and a transfer posted at 2.000 s, the
      // due time is 2.006 s. The cap wakes the clock at 2.001 s, and it works the time out anew.
      if (urb.endpoint & 0x80)
        due = std::min(due, chip_->inDueAt(channelOf(urb.endpoint), urb.posted));
    }
    const auto wake = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(due));
    const std::uint64_t seen = submissions_;
    transfersWaiting_.wait_until(lock, stop, wake, [&] { return submissions_ != seen; });
    // The wait gave up the lock, so the device may have been unplugged meanwhile.
    if (!unplugged_) progress();
  }
}

void EmulatedFt2232::reap(UMockdevIoctlClient* client) {
  if (completed_.empty()) {
    umockdev_ioctl_client_complete(client, -1, EAGAIN);
    return;
  }
  Urb urb = std::move(completed_.front());
  completed_.pop_front();
  auto* raw = reinterpret_cast<usbdevfs_urb*>(urb.data->data);
  std::size_t actual = urb.done;
  if (!urb.in.empty() || (urb.endpoint & 0x80) != 0 || urb.control) {
    // A control buffer begins with the setup packet, and the data follows it: a buffer of 26 bytes
    // has room for 18, and actual_length counts those alone.
    const std::size_t offset = urb.control ? kSetupBytes : 0;
    const std::size_t n = std::min(urb.in.size(), urb.length - offset);
    std::copy_n(urb.in.begin(), n, urb.buffer->data + offset);
    actual = n;
  }
  raw->actual_length = static_cast<int>(actual);
  raw->status = urb.status;
  UMockdevIoctlData* pointer =
      umockdev_ioctl_data_resolve(umockdev_ioctl_client_get_arg(client), 0, sizeof(void*), nullptr);
  umockdev_ioctl_data_set_ptr(pointer, 0, urb.data);
  umockdev_ioctl_client_complete(client, 0, 0);
  umockdev_ioctl_data_unref(pointer);
  // Comes last, since raw and the copied bytes lie in the data these references keep alive.
  release(urb);
}

void EmulatedFt2232::discard(UMockdevIoctlClient* client) {
  UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
  // The request's argument is the URB's address itself; it is only compared, not followed.
  const auto address = reinterpret_cast<unsigned long>(*reinterpret_cast<void**>(arg->data));
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    if (it->clientAddress != address) continue;
    // A discarded URB still goes through completed_, and the client has to reap it. Unlike on an
    // unplug, IN bytes already gathered are delivered with it.
    it->status = -ENOENT;
    complete(std::move(*it));
    pending_.erase(it);
    umockdev_ioctl_client_complete(client, 0, 0);
    return;
  }
  // No pending URB has this address, for instance because it has already finished; in that case it
  // is reaped with its own status.
  umockdev_ioctl_client_complete(client, -1, EINVAL);
}

}  // namespace usbemu
