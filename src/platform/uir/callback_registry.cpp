// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/uir/callback_registry.h"

namespace uir {

// Keeps one entry per name behind a mutex, with a kind and a function slot for each kind.
// Declaring a name again with the same kind keeps its function; another kind empties the slots.
// Lookups return copies made under the lock, so a callback runs with the mutex free and may use
// the registry itself.
void CallbackRegistry::Declare(const std::string& name, CallbackKind kind) {
  std::lock_guard lock(mutex_);
  auto& entry = entries_[name];
  if (entry.kind != kind) entry = Entry{kind, {}, {}, {}};
  entry.kind = kind;
}

void CallbackRegistry::Bind(const std::string& name, CtrlCallback fn) {
  std::lock_guard lock(mutex_);
  // Replaces the whole entry, so a function bound earlier under this name is dropped, whatever its
  // kind.
  entries_[name] = Entry{CallbackKind::Control, std::move(fn), {}, {}};
}

void CallbackRegistry::Bind(const std::string& name, PanelCallback fn) {
  std::lock_guard lock(mutex_);
  entries_[name] = Entry{CallbackKind::Panel, {}, std::move(fn), {}};
}

void CallbackRegistry::Bind(const std::string& name, MenuCallback fn) {
  std::lock_guard lock(mutex_);
  entries_[name] = Entry{CallbackKind::Menu, {}, {}, std::move(fn)};
}

std::optional<CallbackKind> CallbackRegistry::KindOf(const std::string& name) const {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(name);
  if (it == entries_.end()) return std::nullopt;
  return it->second.kind;
}

CtrlCallback CallbackRegistry::Control(const std::string& name) const {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(name);
  // A name bound as another kind also gives an empty function, since its control slot is unfilled.
  return it == entries_.end() ? CtrlCallback{} : it->second.control;
}

PanelCallback CallbackRegistry::Panel(const std::string& name) const {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(name);
  return it == entries_.end() ? PanelCallback{} : it->second.panel;
}

MenuCallback CallbackRegistry::Menu(const std::string& name) const {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(name);
  return it == entries_.end() ? MenuCallback{} : it->second.menu;
}

}  // namespace uir
