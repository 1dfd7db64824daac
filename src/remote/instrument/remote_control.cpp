// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/instrument/remote_control.h"

#include "platform/uir/runtime.h"
#include "remote/instrument/command_sets.h"
#include "remote/instrument/drawn_trace_store.h"
#include "remote/instrument/instrument_status.h"
#include "remote/server/dns_sd_advert.h"
#include "remote/server/interpreter.h"
#include "remote/server/scpi_server.h"

namespace orv::remote {

// Start builds a chain in which each part uses the ones before it: trace store, status,
// interpreter, server, advert. Stop takes it down in reverse, and also serves to undo a failed
// Start. Commands reach the UI thread as deferred calls that may outlast the chain, so each
// carries a shared flag that Stop clears.
RemoteControl::RemoteControl(Context& ctx, RemoteHooks hooks)
    : ctx_(ctx), hooks_(std::move(hooks)) {}

RemoteControl::~RemoteControl() {
  Stop();
}

std::optional<std::string> RemoteControl::Start(const ServerOptions& options, FirstCommands first) {
  Stop();
  // A fresh flag for each start: calls left over from an earlier run keep the old one, which stays
  // false.
  alive_ = std::make_shared<std::atomic<bool>>(true);
  traces_ = std::make_unique<DrawnTraceStore>(ctx_.in);
  status_ = std::make_unique<InstrumentStatus>(ctx_, *traces_);
  auto post = [&ui = ctx_.ui, alive = alive_](std::function<void()> fn) {
    ui.PostDeferredCall([alive, fn = std::move(fn)] {
      if (alive->load()) fn();
    });
  };
  interpreter_ =
      std::make_unique<Interpreter>(InstrumentCommands(ctx_, *status_, hooks_), std::move(post),
                                    [status = status_.get()](Session& s) { status->Observe(s); });
  if (first == FirstCommands::AfterFirstSweep) {
    interpreter_->SetGate(status_->SweepAfterNow());
  } else if (first == FirstCommands::WhenReady) {
    Wait ready;
    // Stop does not reset ready_, so once Ready() has been called a later start with WhenReady
    // holds nothing back.
    ready.state = [ready = ready_] { return ready->load() ? WaitState::Done : WaitState::Pending; };
    interpreter_->SetGate(std::move(ready));
  }
  server_ = std::make_unique<ScpiServer>(options, *interpreter_);
  interpreter_->Attach(*server_);
  if (auto failure = server_->Start()) {
    Stop();
    return failure;
  }
  const bool loopback = options.address.starts_with("127.");
  advert_ = std::make_unique<DnsSdAdvert>(DefaultServiceName(), server_->Port(), loopback);
  return std::nullopt;
}

void RemoteControl::Stop() {
  // The advert goes first, so the name is withdrawn before the port closes.
  advert_.reset();
  if (alive_) alive_->store(false);
  if (server_) server_->Stop();
  server_.reset();
  interpreter_.reset();
  status_.reset();
  traces_.reset();
}

bool RemoteControl::Running() const {
  return server_ && server_->Running();
}

std::string RemoteControl::Advertised() const {
  return advert_ ? advert_->Advertised() : std::string();
}

std::uint16_t RemoteControl::Port() const {
  return server_ ? server_->Port() : 0;
}

}  // namespace orv::remote
