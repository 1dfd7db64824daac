// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Remote control of the instrument over the network: the SCPI server, the
// instrument's command set and the copy of the drawn traces, switched on
// and off as one. Start and Stop belong on the UI thread; commands run
// there too, handed over without the UI thread ever waiting for a client.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "remote/instrument/remote_hooks.h"
#include "remote/server/server_options.h"
#include "state/context.h"

namespace orv::remote {

class DnsSdAdvert;
class DrawnTraceStore;
class InstrumentStatus;
class Interpreter;
class ScpiServer;

// When the commands of the first clients run.
enum class FirstCommands {
  AtOnce,
  AfterFirstSweep,  // one sweep is made first; lines sent meanwhile wait for it
  WhenReady,        // lines wait until Ready() (the program is still starting)
};

class RemoteControl {
 public:
  RemoteControl(Context& ctx, RemoteHooks hooks);
  ~RemoteControl();
  RemoteControl(const RemoteControl&) = delete;
  RemoteControl& operator=(const RemoteControl&) = delete;

  // Listens as `options` say; why not, when it cannot.
  std::optional<std::string> Start(const ServerOptions& options,
                                   FirstCommands first = FirstCommands::AtOnce);
  // The program has started: lines held by WhenReady run.
  void Ready() { ready_->store(true); }
  // Closes every connection; commands still queued for the UI thread are
  // dropped.
  void Stop();
  bool Running() const;
  std::uint16_t Port() const;
  // The DNS-SD name the server is advertised under; empty while it is not.
  std::string Advertised() const;
  RemoteHooks& Hooks() { return hooks_; }

 private:
  Context& ctx_;
  RemoteHooks hooks_;
  std::shared_ptr<std::atomic<bool>> alive_;
  std::shared_ptr<std::atomic<bool>> ready_ = std::make_shared<std::atomic<bool>>(false);
  std::unique_ptr<DrawnTraceStore> traces_;
  std::unique_ptr<InstrumentStatus> status_;
  std::unique_ptr<Interpreter> interpreter_;
  std::unique_ptr<ScpiServer> server_;
  std::unique_ptr<DnsSdAdvert> advert_;
};

}  // namespace orv::remote
