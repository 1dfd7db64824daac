// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Callbacks by name. The application declares every name its resource file
// may use, then binds functions to them; a declared name without a function
// does nothing when raised. The resource loader refuses undeclared names.

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace uir {

using CtrlCallback = std::function<int(int panel, int control, int event, void* callbackData,
                                       int eventData1, int eventData2)>;
using PanelCallback =
    std::function<int(int panel, int event, void* callbackData, int eventData1, int eventData2)>;
using MenuCallback = std::function<void(int menuBar, int menuItem, void* callbackData, int panel)>;

enum class CallbackKind { Control, Panel, Menu };

class CallbackRegistry {
 public:
  void Declare(const std::string& name, CallbackKind kind);
  // Binding also declares the name.
  void Bind(const std::string& name, CtrlCallback fn);
  void Bind(const std::string& name, PanelCallback fn);
  void Bind(const std::string& name, MenuCallback fn);

  std::optional<CallbackKind> KindOf(const std::string& name) const;

  // The bound function, or an empty one when the name is declared but unbound
  // or unknown.
  CtrlCallback Control(const std::string& name) const;
  PanelCallback Panel(const std::string& name) const;
  MenuCallback Menu(const std::string& name) const;

 private:
  struct Entry {
    CallbackKind kind;
    CtrlCallback control;
    PanelCallback panel;
    MenuCallback menu;
  };
  mutable std::mutex mutex_;
  std::map<std::string, Entry> entries_;
};

}  // namespace uir
