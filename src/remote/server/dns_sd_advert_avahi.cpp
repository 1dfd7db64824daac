// SPDX-License-Identifier: GPL-3.0-or-later
#include <avahi-client/client.h>
#include <avahi-client/publish.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/thread-watch.h>
#include <net/if.h>

#include <mutex>

#include "remote/server/dns_sd_advert.h"

namespace orv::remote {

// Avahi's callbacks run on its own thread, under its lock.
struct DnsSdAdvert::State {
  // Not under the mutex: the constructor sets it before the poll thread starts, and after that
  // only the callbacks use it.
  std::string name;
  std::uint16_t port = 0;
  AvahiIfIndex interface = AVAHI_IF_UNSPEC;
  AvahiThreadedPoll* poll = nullptr;
  AvahiClient* client = nullptr;
  AvahiEntryGroup* group = nullptr;
  mutable std::mutex mutex;
  std::string advertised;  // under mutex

  // Called from Avahi's callbacks while Advertised() may read on another thread, hence the lock.
  void SetAdvertised(std::string text) {
    std::lock_guard lock(mutex);
    advertised = std::move(text);
  }

  // Another service took the name: the next alternative ("name #2").
  void Rename() {
    char* next = avahi_alternative_service_name(name.c_str());
    // Copied into the string first, because the returned text belongs to Avahi's allocator and is
    // freed next.
    name = next;
    avahi_free(next);
  }

  // Takes the client as an argument because Avahi can call ClientChanged from inside
  // avahi_client_new, before the client member is assigned.
  void Publish(AvahiClient* c) {
    if (!group) group = avahi_entry_group_new(c, &GroupChanged, this);
    if (!group) return;
    // A group that already has entries is left alone; callers wanting to publish again must reset
    // it first.
    if (!avahi_entry_group_is_empty(group)) return;
    for (;;) {
      const int r = avahi_entry_group_add_service(
          group, interface, AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0), name.c_str(),
          kScpiServiceType, nullptr, nullptr, port, nullptr);
      // A collision reported here is with a service known to the local daemon; one found on the
      // network comes later, through GroupChanged.
      if (r != AVAHI_ERR_COLLISION) break;
      Rename();
    }
    avahi_entry_group_commit(group);
  }

  static void GroupChanged(AvahiEntryGroup* g, AvahiEntryGroupState s, void* data) {
    auto* self = static_cast<State*>(data);
    if (s == AVAHI_ENTRY_GROUP_ESTABLISHED) {
      self->SetAdvertised(self->name);
    } else if (s == AVAHI_ENTRY_GROUP_COLLISION) {
      self->SetAdvertised({});
      self->Rename();
      // Must come before Publish, which returns early unless the group is empty.
      avahi_entry_group_reset(g);
      self->Publish(avahi_entry_group_get_client(g));
    } else if (s == AVAHI_ENTRY_GROUP_FAILURE) {
      self->SetAdvertised({});
    }
  }

  static void ClientChanged(AvahiClient* c, AvahiClientState s, void* data) {
    auto* self = static_cast<State*>(data);
    switch (s) {
      case AVAHI_CLIENT_S_RUNNING:
        self->Publish(c);
        break;
      case AVAHI_CLIENT_S_COLLISION:
      case AVAHI_CLIENT_S_REGISTERING:
        // The host name changes: publish again once it is settled.
        self->SetAdvertised({});
        if (self->group) avahi_entry_group_reset(self->group);
        break;
      case AVAHI_CLIENT_FAILURE:
        self->SetAdvertised({});
        if (avahi_client_errno(c) == AVAHI_ERR_DISCONNECTED) {
          // The daemon went: wait for the next one.
          self->group = nullptr;
          avahi_client_free(c);
          self->client = avahi_client_new(avahi_threaded_poll_get(self->poll), AVAHI_CLIENT_NO_FAIL,
                                          &ClientChanged, self, nullptr);
        }
        break;
      case AVAHI_CLIENT_CONNECTING:
        break;
    }
  }
};

DnsSdAdvert::DnsSdAdvert(std::string name, std::uint16_t port, bool loopbackOnly)
    : state_(std::make_unique<State>()) {
  state_->name = std::move(name);
  state_->port = port;
  if (loopbackOnly) {
    if (const unsigned lo = ::if_nametoindex("lo"); lo != 0) {
      state_->interface = static_cast<AvahiIfIndex>(lo);
    }
  }
  // Name, port and interface are set by now, since callbacks may use them as soon as the client is
  // created.
  state_->poll = avahi_threaded_poll_new();
  if (!state_->poll) return;
  // Without the daemon the client waits for one.
  state_->client = avahi_client_new(avahi_threaded_poll_get(state_->poll), AVAHI_CLIENT_NO_FAIL,
                                    &State::ClientChanged, state_.get(), nullptr);
  // Started last, so the client is created before the poll thread can run callbacks beside the
  // constructor.
  avahi_threaded_poll_start(state_->poll);
}

DnsSdAdvert::~DnsSdAdvert() {
  // Without a poll object the constructor stopped early and there is no client to free.
  if (!state_->poll) return;
  // Stopping the thread first ensures that no callback runs while the client and the state are
  // taken down.
  avahi_threaded_poll_stop(state_->poll);
  if (state_->client) avahi_client_free(state_->client);  // frees the group too
  avahi_threaded_poll_free(state_->poll);
}

std::string DnsSdAdvert::Advertised() const {
  std::lock_guard lock(state_->mutex);
  return state_->advertised;
}

}  // namespace orv::remote
