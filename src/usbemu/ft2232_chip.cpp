// SPDX-License-Identifier: GPL-3.0-or-later
#include "usbemu/ft2232_chip.h"

#include <algorithm>

namespace usbemu {
namespace {

// Vendor requests of the FTDI protocol that the chip acts on.
constexpr std::uint8_t kReset = 0x00;
constexpr std::uint8_t kPollModemStatus = 0x05;
constexpr std::uint8_t kSetLatencyTimer = 0x09;
constexpr std::uint8_t kGetLatencyTimer = 0x0A;
constexpr std::uint8_t kSetBitMode = 0x0B;
constexpr std::uint8_t kReadPins = 0x0C;
constexpr std::uint8_t kReadEeprom = 0x90;
constexpr std::uint16_t kResetSio = 0;
constexpr std::uint16_t kPurgeRx = 1;  // the chip's buffer towards the host
constexpr std::uint8_t kMpsseMode = 0x02;
constexpr std::uint8_t kRequestIn = 0x80;
// Modem status as the chip reports it idle: CTS/DSR clear, transmitter empty.
constexpr std::uint8_t kStatus0 = 0x01;
constexpr std::uint8_t kStatus1 = 0x60;
// Commands run in slices this long, so the engine stops soon after its
// answer buffer fills; each answer is due when the bus has clocked it in.
constexpr std::size_t kCommandSlice = 96;

}  // namespace

Ft2232Chip::Ft2232Chip(sim::I2cBus& bus, ChipOptions options)
    : bus_(bus), options_(std::move(options)) {
  if (!options_.capturePath.empty()) capture_.emplace(options_.capturePath);
}

std::string Ft2232Chip::product() const {
  if (!options_.product.empty()) return options_.product;
  return options_.kind == ChipKind::Ft2232H ? "Dual RS232-HS" : "Dual RS232";
}

void Ft2232Chip::purgeAnswers() {
  answers_.clear();
  sendNow_ = 0;
}

std::optional<std::vector<std::uint8_t>> Ft2232Chip::control(std::uint8_t requestType,
                                                             std::uint8_t request,
                                                             std::uint16_t value,
                                                             std::uint16_t index,
                                                             std::uint16_t length, double now) {
  const bool channelA = (index & 0xFF) <= 1;  // wIndex 1: A, 2: B (0 on old hosts: A)
  const bool in = (requestType & kRequestIn) != 0;
  if (in) {
    std::vector<std::uint8_t> data;
    switch (request) {
      case kPollModemStatus:
        data = {kStatus0, kStatus1};
        break;
      case kGetLatencyTimer:
        data = {latencyMs_};
        break;
      case kReadPins:
        data = {0xFF};
        break;
      case kReadEeprom:
        data = {0xFF, 0xFF};  // blank EEPROM: the default strings
        break;
      default:
        return std::nullopt;
    }
    if (data.size() > length) data.resize(length);
    return data;
  }
  if (!channelA) return std::vector<std::uint8_t>{};
  switch (request) {
    case kReset:
      if (value == kResetSio || value == kPurgeRx) purgeAnswers();
      break;
    case kSetLatencyTimer:
      latencyMs_ = static_cast<std::uint8_t>(value & 0xFF);
      if (capture_) capture_->setLatencyTimer(latencyMs_);
      break;
    case kSetBitMode: {
      const auto mask = static_cast<std::uint8_t>(value & 0xFF);
      bitMode_ = static_cast<std::uint8_t>(value >> 8);
      if (capture_) capture_->setBitMode(mask, bitMode_);
      if (bitMode_ == kMpsseMode) {
        mpsse_.emplace(bus_);
        purgeAnswers();
        busFreeAt_ = now;
        idleSince_ = now;
        mpsseSince_ = now;
      } else {
        mpsse_.reset();
      }
      break;
    }
    default:
      break;  // modem control, flow control, baud rate, data format: nothing to model
  }
  return std::vector<std::uint8_t>{};
}

std::size_t Ft2232Chip::bulkOut(int channel, std::span<const std::uint8_t> bytes, double now,
                                bool resumed) {
  if (channel != 0 || !mpsse_) return bytes.size();  // nowhere to go: taken and dropped
  if (options_.holdAnswersAfter && !holdDone_ && now - mpsseSince_ >= *options_.holdAnswersAfter) {
    holdDone_ = true;
    heldUntil_ = now + options_.holdAnswersFor;
  }
  // The line lay idle since the last command was clocked out, unless the
  // host was only slow to drain: the engine then resumes where it stopped.
  if (!resumed && now > idleSince_) mpsse_->idle(now - idleSince_);
  busFreeAt_ = std::max(now, busFreeAt_);
  std::size_t taken = 0;
  std::vector<std::uint8_t> produced;
  std::vector<double> clockedAfter;
  while (taken < bytes.size()) {
    const std::size_t room = answerBufferBytes() - std::min(answerBufferBytes(), answers_.size());
    // One answer needs at least one command byte, so this many never overflow.
    const std::size_t take = std::min({room, bytes.size() - taken, kCommandSlice});
    if (take == 0) break;  // the engine stops until the host reads
    const auto slice = bytes.subspan(taken, take);
    produced.clear();
    clockedAfter.clear();
    const double sliceStart = busFreeAt_;
    const std::uint64_t sendImmediates = mpsse_->sendImmediates();
    busFreeAt_ += mpsse_->execute(slice, produced, clockedAfter);
    for (std::size_t i = 0; i < produced.size(); ++i) {
      answers_.push_back({produced[i], sliceStart + clockedAfter[i]});
    }
    if (mpsse_->sendImmediates() != sendImmediates) sendNow_ = answers_.size();
    taken += take;
  }
  idleSince_ = busFreeAt_;
  executed_ += taken;
  if (capture_ && taken > 0) capture_->write(bytes.first(taken));
  return taken;
}

std::size_t Ft2232Chip::available(double now) const {
  if (now < heldUntil_) return 0;
  return static_cast<std::size_t>(
      std::partition_point(answers_.begin(), answers_.end(),
                           [now](const Answer& a) { return a.availableAt <= now; }) -
      answers_.begin());
}

// The latency timer runs in the chip from the last packet it sent on the
// channel, not from the host's request.
double Ft2232Chip::latencyOverAt(int channel) const {
  return lastPacketAt_[static_cast<std::size_t>(channel)] + latencyMs_ / 1000.0;
}

double Ft2232Chip::inDueAt(int channel, double posted) const {
  double due = std::max(posted, latencyOverAt(channel));
  const std::size_t payload = packetSize() - 2;
  if (channel == 0 && answers_.size() >= payload) {
    due = std::min(due, answers_[payload - 1].availableAt);
  }
  if (channel == 0 && sendNow_ > 0) due = std::min(due, answers_[sendNow_ - 1].availableAt);
  return std::max(due, heldUntil_);
}

bool Ft2232Chip::bulkIn(int channel, std::size_t length, double now,
                        std::vector<std::uint8_t>& transfer) {
  const std::size_t payload = packetSize() - 2;
  const std::size_t ready = channel == 0 ? available(now) : 0;
  const bool sendNow = sendNow_ > 0 && ready >= sendNow_;
  std::size_t sent = 0;
  bool complete = false;
  // Full packets go as soon as they are ready; a short one (status only when
  // there is nothing to send) waits for the latency timer or a send-immediate
  // and ends the transfer, as does a full transfer.
  while (!complete && transfer.size() + 2 <= length) {
    const std::size_t room = length - transfer.size() - 2;
    const std::size_t n = std::min({payload, ready - sent, room});
    const bool fillsTransfer = n == room;
    const bool shortPacket = n < payload && !fillsTransfer;
    if (shortPacket && !sendNow && now < latencyOverAt(channel)) break;
    transfer.push_back(kStatus0);
    transfer.push_back(kStatus1);
    for (std::size_t i = 0; i < n; ++i) transfer.push_back(answers_[sent + i].value);
    sent += n;
    lastPacketAt_[static_cast<std::size_t>(channel)] = now;
    complete = shortPacket || fillsTransfer;
  }
  answers_.erase(answers_.begin(), answers_.begin() + static_cast<std::ptrdiff_t>(sent));
  sendNow_ -= std::min(sendNow_, sent);
  if (complete && capture_) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t packet = 0; packet < transfer.size(); packet += packetSize()) {
      const std::size_t end = std::min(transfer.size(), packet + packetSize());
      bytes.insert(bytes.end(), transfer.begin() + static_cast<std::ptrdiff_t>(packet + 2),
                   transfer.begin() + static_cast<std::ptrdiff_t>(end));
    }
    if (!bytes.empty()) capture_->read(bytes.size(), bytes);
  }
  return complete;
}

}  // namespace usbemu
