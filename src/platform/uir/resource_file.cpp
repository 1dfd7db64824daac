// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/uir/resource_file.h"

#include <fmt/format.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <type_traits>

#include "platform/uir/callback_registry.h"

namespace uir {
namespace {

using nlohmann::json;

// Turns the JSON text of a panel resource file into panel and menu bar state, or into an error
// that names the file and the place. ReadResourceFile loads the text and ParseResourceText parses
// it, then hands the tree to a Parser, which descends from panels to controls and from menu bars
// to nested items. Faults are thrown from any depth and become a ResourceError only at
// ParseResourceText, so nothing half read is returned. The checks are strict: unknown keys, wrong
// types, repeated numbers or names and dangling references all refuse the whole file.
constexpr std::string_view kFormatName = "orv-uir";
// Compared for equality, so a file with a lower version is refused just like one with a higher.
constexpr int kFormatVersion = 1;
// Far below the largest int, so that ParseMenuBar can add 1 to the highest number without
// overflow.
constexpr int kMaxMenuItemId = 1'000'000;

// A fault in the file; the message says where.
struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct KindName {
  std::string_view name;
  CtrlKind kind;
};

// The names a file may give as "kind". A CtrlKind without a row here cannot be loaded, and
// renaming a row makes files that use the old name fail.
constexpr KindName kKinds[] = {
    {"numeric", CtrlKind::Numeric},
    {"color_numeric", CtrlKind::ColorNumeric},
    {"ring", CtrlKind::Ring},
    {"toggle", CtrlKind::Toggle},
    {"command_button", CtrlKind::CommandButton},
    {"string", CtrlKind::String},
    {"text_message", CtrlKind::TextMessage},
    {"decoration", CtrlKind::Decoration},
    {"picture", CtrlKind::Picture},
    {"led", CtrlKind::Led},
    {"slide", CtrlKind::Slide},
    {"drag_handle", CtrlKind::DragHandle},
    {"graph", CtrlKind::Graph},
    {"timer", CtrlKind::Timer},
};

// An unknown name gives nullopt rather than a fault, because the caller knows which control to
// name in the message.
std::optional<CtrlKind> KindFromName(std::string_view name) {
  for (const auto& k : kKinds) {
    if (k.name == name) return k.kind;
  }
  return std::nullopt;
}

// The type a control has when the file gives none. ParseType also uses it to sort the kinds: Int
// marks those that may be int or double, String those that hold text, None those that hold no
// value. A new kind left to the default branch therefore refuses both "type" and "value".
DataType DefaultType(CtrlKind kind) {
  switch (kind) {
    case CtrlKind::Numeric:
    case CtrlKind::ColorNumeric:
    case CtrlKind::Ring:
    case CtrlKind::Toggle:
    case CtrlKind::Led:
    case CtrlKind::Slide:
      return DataType::Int;
    case CtrlKind::String:
    case CtrlKind::TextMessage:
      return DataType::String;
    default:
      return DataType::None;
  }
}

// Refuses a misspelt key, which GetOr would otherwise pass over by using its fallback. It also
// establishes that the node is an object, so callers run it before they read any field.
void OnlyKeys(const json& object, std::initializer_list<const char*> allowed,
              const std::string& where) {
  if (!object.is_object()) throw Fault(where + " is not an object");
  for (const auto& [key, _] : object.items()) {
    bool known = false;
    for (const char* a : allowed) known = known || key == a;
    if (!known) throw Fault(fmt::format("{}: unknown key \"{}\"", where, key));
  }
}

// The JSON type a field must have: the library would convert a boolean to a
// number, or a floating-point value to int without a range check.
template <class T>
bool HasTypeOf(const json& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v.is_boolean();
  } else if constexpr (std::is_same_v<T, int>) {
    // Unsigned numbers are tested first because is_number_integer is true for them too, and
    // reading 18446744073709551615 as int64 would give -1, which would pass the range check. The
    // parser stores 5 as unsigned and -5 as signed; 5.0 is floating point and fails both tests.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    if (!v.is_number_integer()) return false;
    const auto i = v.get<std::int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
  } else if constexpr (std::is_same_v<T, double>) {
    return v.is_number();
  } else if constexpr (std::is_same_v<T, std::string>) {
    return v.is_string();
  } else {
    // For T = json any node passes; the caller then checks its elements.
    return true;
  }
}

// Reads a required field. The type is tested before the conversion, so v.get never has to convert
// a boolean or cut a number short.
template <class T>
T Get(const json& object, const char* key, const std::string& where) {
  if (!object.contains(key)) throw Fault(fmt::format("{}: \"{}\" missing", where, key));
  const json& v = object.at(key);
  if (!HasTypeOf<T>(v)) {
    throw Fault(fmt::format("{}: \"{}\" has the wrong type or lies out of range", where, key));
  }
  return v.get<T>();
}

// The fallback stands in for an absent key only. A key that is present with the wrong type, null
// included, is still a fault.
template <class T>
T GetOr(const json& object, const char* key, T fallback, const std::string& where) {
  return object.contains(key) ? Get<T>(object, key, where) : fallback;
}

Value ParseValue(const json& v, DataType type, const std::string& where) {
  switch (type) {
    case DataType::Int:
      if (!HasTypeOf<int>(v)) throw Fault(where + ": value must be an integer of int's range");
      return v.get<int>();
    case DataType::Double:
      if (!v.is_number()) throw Fault(where + ": value must be a number");
      return v.get<double>();
    case DataType::String:
      if (!v.is_string()) throw Fault(where + ": value must be a text");
      return v.get<std::string>();
    case DataType::None:
      break;
  }
  throw Fault(where + ": this kind of control holds no value");
}

// The literals differ on purpose: 0.0 selects the double alternative of Value and 0 the int one,
// so the stored value agrees with the control's type.
Value ZeroOf(DataType type) {
  switch (type) {
    case DataType::Double:
      return 0.0;
    case DataType::String:
      return std::string();
    default:
      return 0;
  }
}

// Holds what must be checked across the whole file while the tree is walked. The set of names
// fills up during Parse, so each text needs a fresh Parser; a second Parse on the same object
// would report the names as used twice.
class Parser {
 public:
  explicit Parser(const CallbackRegistry* registry) : registry_(registry) {}

  ResourceFile Parse(const json& root) {
    // Format and version are checked before any content, so a foreign file is reported as such and
    // not by some detail inside it. An extra key at the top level is still refused first.
    OnlyKeys(root, {"format", "version", "panels", "menuBars"}, "file");
    if (Get<std::string>(root, "format", "file") != kFormatName) {
      throw Fault(fmt::format("not a panel resource file (\"format\" is not \"{}\")", kFormatName));
    }
    if (Get<int>(root, "version", "file") != kFormatVersion) {
      throw Fault(fmt::format("\"version\" {} is not supported (only {})",
                              root.at("version").dump(), kFormatVersion));
    }
    ResourceFile file;
    for (const auto& p : Get<json>(root, "panels", "file")) {
      PanelState panel = ParsePanel(p);
      // Tested beforehand because emplace would silently keep the first panel and drop the second.
      if (file.panels.contains(panel.resource)) {
        throw Fault(fmt::format("panel resource {} used twice", panel.resource));
      }
      file.panels.emplace(panel.resource, std::move(panel));
    }
    for (const auto& m : GetOr<json>(root, "menuBars", json::array(), "file")) {
      MenuBarState bar = ParseMenuBar(m);
      if (file.menuBars.contains(bar.resource)) {
        throw Fault(fmt::format("menu bar resource {} used twice", bar.resource));
      }
      file.menuBars.emplace(bar.resource, std::move(bar));
    }
    // Done only now because the panels are read before the menu bars. 0 means that the panel has
    // no menu bar.
    for (const auto& [_, panel] : file.panels) {
      if (panel.menuBar != 0 && !file.menuBars.contains(panel.menuBar)) {
        throw Fault(fmt::format("panel {} names menu bar {}, which the file does not hold",
                                panel.constName, panel.menuBar));
      }
    }
    return file;
  }

 private:
  // Besides checking the characters, this records the name, so it must run just once for each
  // name. Panels, controls, menu bars and menu items share one set: a control named like a panel
  // is refused. "MAIN_GRAPH" passes, "Main" does not.
  void CheckName(const std::string& name, const std::string& where) {
    if (name.empty()) throw Fault(where + ": empty constant name");
    for (char c : name) {
      const bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
      if (!ok) throw Fault(fmt::format("{}: constant name \"{}\" is not upper case", where, name));
    }
    if (!names_.insert(name).second) {
      throw Fault(fmt::format("{}: constant name {} used twice", where, name));
    }
  }

  void CheckCallback(const std::string& name, CallbackKind kind, const std::string& where) {
    // An empty name stands for no callback. Without a registry the names are stored unchecked, so
    // a text can be parsed where no callbacks are declared.
    if (name.empty() || !registry_) return;
    const auto declared = registry_->KindOf(name);
    if (!declared) throw Fault(fmt::format("{}: unknown callback \"{}\"", where, name));
    if (*declared != kind) {
      throw Fault(fmt::format("{}: callback \"{}\" is not of this kind", where, name));
    }
  }

  PanelState ParsePanel(const json& p) {
    OnlyKeys(p,
             {"resource", "name", "title", "top", "left", "width", "height", "callback", "menuBar",
              "sizable", "closeCtrl", "controls"},
             "panel");
    PanelState panel;
    panel.resource = Get<int>(p, "resource", "panel");
    // Messages go by the number until the name has been read and checked, and by the name from
    // then on.
    const std::string where = fmt::format("panel {}", panel.resource);
    panel.constName = Get<std::string>(p, "name", where);
    CheckName(panel.constName, where);
    const std::string named = "panel " + panel.constName;
    panel.title = GetOr<std::string>(p, "title", "", named);
    // The order is that of Rect's fields: top, left, width, height. All four are required for a
    // panel, while a control's default to 0.
    panel.rect = {Get<int>(p, "top", named), Get<int>(p, "left", named),
                  Get<int>(p, "width", named), Get<int>(p, "height", named)};
    panel.callback = GetOr<std::string>(p, "callback", "", named);
    CheckCallback(panel.callback, CallbackKind::Panel, named);
    panel.menuBar = GetOr<int>(p, "menuBar", 0, named);
    panel.sizable = GetOr<bool>(p, "sizable", false, named);
    for (const auto& c : GetOr<json>(p, "controls", json::array(), named)) {
      ControlState control = ParseControl(c, panel.constName);
      if (panel.controls.contains(control.id)) {
        throw Fault(fmt::format("{}: control number {} used twice", named, control.id));
      }
      panel.controls.emplace(control.id, std::move(control));
    }
    // Read after the controls, since it must be the number of one of them; 0 means none.
    panel.closeCtrl = GetOr<int>(p, "closeCtrl", 0, named);
    if (panel.closeCtrl != 0 && !panel.controls.contains(panel.closeCtrl)) {
      throw Fault(
          fmt::format("{}: closeCtrl {} is no control of the panel", named, panel.closeCtrl));
    }
    return panel;
  }

  ControlState ParseControl(const json& c, const std::string& panelName) {
    // One key list serves all kinds. A key that belongs to another kind, such as "interval" on a
    // numeric control, is accepted here and then ignored; only "type" and "value" are checked
    // against the kind.
    OnlyKeys(c, {"id",        "name",     "kind",    "type",      "indicator", "label",
                 "top",       "left",     "width",   "height",    "callback",  "value",
                 "entries",   "min",      "max",     "increment", "precision", "maxLength",
                 "textColor", "color",    "onColor", "offColor",  "visible",   "dimmed",
                 "dragLimit", "interval", "enabled", "cursors",   "xAxis",     "yAxis"},
             "control of " + panelName);
    ControlState ctl;
    ctl.id = Get<int>(c, "id", "control of " + panelName);
    const std::string where = fmt::format("panel {} control {}", panelName, ctl.id);
    ctl.constName = Get<std::string>(c, "name", where);
    CheckName(ctl.constName, where);
    const auto kindName = Get<std::string>(c, "kind", where);
    const auto kind = KindFromName(kindName);
    if (!kind) throw Fault(fmt::format("{}: unknown kind \"{}\"", where, kindName));
    ctl.kind = *kind;
    // Must come before the precision and the value, which both depend on the type.
    ctl.type = ParseType(c, ctl.kind, where);
    ctl.indicator = GetOr<bool>(c, "indicator", false, where);
    ctl.label = GetOr<std::string>(c, "label", "", where);
    ctl.rect = {GetOr<int>(c, "top", 0, where), GetOr<int>(c, "left", 0, where),
                GetOr<int>(c, "width", 0, where), GetOr<int>(c, "height", 0, where)};
    ctl.callback = GetOr<std::string>(c, "callback", "", where);
    CheckCallback(ctl.callback, CallbackKind::Control, where);
    // A timer has nothing to show, so it alone starts hidden unless the file says otherwise.
    ctl.visible = GetOr<bool>(c, "visible", ctl.kind != CtrlKind::Timer, where);
    ctl.dimmed = GetOr<bool>(c, "dimmed", false, where);
    ctl.textColor = GetOr<int>(c, "textColor", ctl.textColor, where);
    ctl.color = GetOr<int>(c, "color", ctl.color, where);
    ctl.onColor = GetOr<int>(c, "onColor", ctl.onColor, where);
    ctl.offColor = GetOr<int>(c, "offColor", ctl.offColor, where);
    // One bound is enough to switch limits on, and the absent one is 0. "max": 10 alone gives 0 to
    // 10, whereas "min": 5 alone is refused because 5 is above 0. Equal bounds are allowed.
    ctl.hasLimits = c.contains("min") || c.contains("max");
    ctl.minValue = GetOr<double>(c, "min", 0.0, where);
    ctl.maxValue = GetOr<double>(c, "max", 0.0, where);
    if (ctl.hasLimits && ctl.minValue > ctl.maxValue) throw Fault(where + ": min above max");
    ctl.increment = GetOr<double>(c, "increment", 1.0, where);
    ctl.precision = GetOr<int>(c, "precision", ctl.type == DataType::Double ? 2 : 0, where);
    ctl.maxLength = GetOr<int>(c, "maxLength", 0, where);
    ctl.dragLimit = GetOr<int>(c, "dragLimit", 0, where);
    // "interval" is required for timers, so the 1 second default of TimerState is never used here;
    // zero and negative intervals are refused.
    if (ctl.kind == CtrlKind::Timer) {
      ctl.timer.interval = Get<double>(c, "interval", where);
      if (!(ctl.timer.interval > 0)) throw Fault(where + ": interval must be positive");
      ctl.timer.enabled = GetOr<bool>(c, "enabled", true, where);
    }
    if (ctl.kind == CtrlKind::Graph) ParseGraph(c, ctl.graph, where);
    // A ring takes its value from its entries. Other kinds with a type take "value" or a zero of
    // that type, and a kind without a type must not have the key.
    if (ctl.kind == CtrlKind::Ring) {
      ParseRing(c, ctl, where);
    } else if (ctl.type != DataType::None) {
      ctl.value =
          c.contains("value") ? ParseValue(c.at("value"), ctl.type, where) : ZeroOf(ctl.type);
    } else if (c.contains("value")) {
      throw Fault(where + ": this kind of control holds no value");
    }
    return ctl;
  }

  static DataType ParseType(const json& c, CtrlKind kind, const std::string& where) {
    if (!c.contains("type")) return DefaultType(kind);
    const auto t = Get<std::string>(c, "type", where);
    const DataType fallback = DefaultType(kind);
    // A name that matches none of the three stays None, which fits no kind, so "float" gets the
    // same message as "string" on a numeric control. A kind whose default is None refuses any
    // "type" at all.
    DataType type = DataType::None;
    if (t == "int") type = DataType::Int;
    if (t == "double") type = DataType::Double;
    if (t == "string") type = DataType::String;
    const bool numericKind = fallback == DataType::Int;
    const bool fits = (numericKind && (type == DataType::Int || type == DataType::Double)) ||
                      (fallback == DataType::String && type == DataType::String);
    if (!fits) throw Fault(fmt::format("{}: type \"{}\" does not suit this kind", where, t));
    return type;
  }

  static void ParseRing(const json& c, ControlState& ctl, const std::string& where) {
    for (const auto& e : Get<json>(c, "entries", where)) {
      OnlyKeys(e, {"label", "value"}, where + " entry");
      // Entry values are read with the ring's own type, so the comparison below is between like
      // alternatives. A missing "value" throws the library's exception from at(), which
      // ParseResourceText also turns into an error.
      ctl.entries.push_back(
          {Get<std::string>(e, "label", where), ParseValue(e.at("value"), ctl.type, where)});
    }
    if (ctl.entries.empty()) throw Fault(where + ": a ring needs entries");
    // Without "value" the first entry is shown. With it, the file gives the value of an entry and
    // not its position: for entries worth 1, 3 and 7, "value": 3 gives index 1.
    ctl.currentIndex = 0;
    if (c.contains("value")) {
      const Value v = ParseValue(c.at("value"), ctl.type, where);
      // Set to -1 so that a value matching no entry is noticed after the loop.
      ctl.currentIndex = -1;
      for (std::size_t i = 0; i < ctl.entries.size(); ++i) {
        if (ctl.entries[i].value == v) ctl.currentIndex = static_cast<int>(i);
      }
      if (ctl.currentIndex < 0) throw Fault(where + ": value is not one of the entries");
    }
    // The index is valid here: there is at least one entry, and a failed search has thrown.
    ctl.value = ctl.entries[ctl.currentIndex].value;
  }

  static void ParseAxis(const json& a, AxisState& axis, const std::string& where) {
    OnlyKeys(a,
             {"scaling", "min", "max", "gain", "offset", "precision", "labelsVisible", "divisions",
              "name"},
             where);
    const auto scaling = GetOr<std::string>(a, "scaling", "auto", where);
    if (scaling != "auto" && scaling != "manual") throw Fault(where + ": scaling auto or manual");
    axis.scaling = scaling == "manual" ? AxisScaling::Manual : AxisScaling::Autoscale;
    // The fallbacks are the fields' current values, 0 and 1 for a new axis. "max": 50 alone gives
    // 0 to 50, while "min": 2 alone is refused because 2 is not below 1. Equal bounds are refused
    // too, unlike a control's limits, and this holds in automatic scaling as well.
    axis.min = GetOr<double>(a, "min", axis.min, where);
    axis.max = GetOr<double>(a, "max", axis.max, where);
    if (axis.min >= axis.max) throw Fault(where + ": min must be below max");
    axis.gain = GetOr<double>(a, "gain", axis.gain, where);
    axis.offset = GetOr<double>(a, "offset", axis.offset, where);
    axis.precision = GetOr<int>(a, "precision", axis.precision, where);
    axis.labelsVisible = GetOr<bool>(a, "labelsVisible", axis.labelsVisible, where);
    axis.divisions = GetOr<int>(a, "divisions", axis.divisions, where);
    axis.name = GetOr<std::string>(a, "name", axis.name, where);
  }

  static void ParseGraph(const json& c, GraphState& graph, const std::string& where) {
    const int cursors = GetOr<int>(c, "cursors", 0, where);
    // Checked before resize, where a negative count cast to size_t would ask for a huge vector.
    // The file sets only the number of cursors; each starts with the defaults of GraphCursor.
    if (cursors < 0 || cursors > kMaxGraphCursors) throw Fault(where + ": too many cursors");
    graph.cursors.resize(static_cast<std::size_t>(cursors));
    if (c.contains("xAxis")) ParseAxis(c.at("xAxis"), graph.x, where + " x axis");
    if (c.contains("yAxis")) ParseAxis(c.at("yAxis"), graph.y, where + " y axis");
  }

  MenuBarState ParseMenuBar(const json& m) {
    OnlyKeys(m, {"resource", "name", "menus"}, "menu bar");
    MenuBarState bar;
    bar.resource = Get<int>(m, "resource", "menu bar");
    const std::string where = fmt::format("menu bar {}", bar.resource);
    bar.constName = Get<std::string>(m, "name", where);
    CheckName(bar.constName, where);
    // One set for the whole bar: menus, items, separators and submenus draw their numbers from it,
    // so a number identifies one thing in the bar. Another bar may use the same numbers.
    std::set<int> numbers;
    for (const auto& menu : Get<json>(m, "menus", where)) {
      OnlyKeys(menu, {"id", "name", "label", "dimmed", "items"}, where + " menu");
      MenuNode node = ParseNumbered(menu, MenuNode::Kind::Menu, bar.constName, numbers);
      node.children = ParseItems(Get<json>(menu, "items", bar.constName), bar.constName, numbers);
      bar.menus.push_back(std::move(node));
    }
    // The set is ordered, so rbegin is the highest number, submenus included: 2, 5 and 9 give 10.
    // A bar without menus starts at 2.
    bar.nextItemId = numbers.empty() ? 2 : *numbers.rbegin() + 1;
    return bar;
  }

  // Reads the fields that menus, items, separators and submenus have in common and enters the
  // number in the bar's set. Separators thus need a number and a name too.
  MenuNode ParseNumbered(const json& j, MenuNode::Kind kind, const std::string& barName,
                         std::set<int>& numbers) {
    MenuNode node;
    node.kind = kind;
    node.id = Get<int>(j, "id", "item of " + barName);
    const std::string where = fmt::format("menu bar {} item {}", barName, node.id);
    // Items made at run time take numbers above the highest in the file.
    if (node.id < 1 || node.id > kMaxMenuItemId) {
      throw Fault(fmt::format("{}: item numbers run from 1 to {}", where, kMaxMenuItemId));
    }
    if (!numbers.insert(node.id).second) {
      throw Fault(fmt::format("menu bar {}: item number {} used twice", barName, node.id));
    }
    node.constName = Get<std::string>(j, "name", where);
    CheckName(node.constName, where);
    node.label = GetOr<std::string>(j, "label", "", where);
    node.dimmed = GetOr<bool>(j, "dimmed", false, where);
    return node;
  }

  // Calls itself for submenus with the same set of numbers, so an item deep in the tree cannot
  // reuse a number from the top.
  std::vector<MenuNode> ParseItems(const json& items, const std::string& barName,
                                   std::set<int>& numbers) {
    std::vector<MenuNode> nodes;
    for (const auto& i : items) {
      OnlyKeys(i, {"id", "name", "label", "callback", "checked", "dimmed", "separator", "submenu"},
               "item of " + barName);
      const bool separator = GetOr<bool>(i, "separator", false, barName);
      MenuNode node = ParseNumbered(i, separator ? MenuNode::Kind::Separator : MenuNode::Kind::Item,
                                    barName, numbers);
      const std::string where = fmt::format("menu bar {} item {}", barName, node.id);
      node.callback = GetOr<std::string>(i, "callback", "", where);
      CheckCallback(node.callback, CallbackKind::Menu, where);
      node.checked = GetOr<bool>(i, "checked", false, where);
      if (i.contains("submenu")) {
        const auto& sub = i.at("submenu");
        OnlyKeys(sub, {"id", "name", "items"}, where + " submenu");
        // The submenu gets no node of its own. Its number is kept in the item that opens it and
        // its entries become that item's children; its name is checked for uniqueness and then
        // dropped.
        node.submenuId = ParseNumbered(sub, MenuNode::Kind::Menu, barName, numbers).id;
        node.children = ParseItems(Get<json>(sub, "items", where), barName, numbers);
      }
      nodes.push_back(std::move(node));
    }
    return nodes;
  }

  // Not owned; null turns off the callback checks.
  const CallbackRegistry* registry_;
  std::set<std::string> names_;
};

}  // namespace

// Syntax is handled apart from content, so that the message tells a broken text from a well-formed
// one that breaks the format's rules.
ResourceResult ParseResourceText(std::string_view text, std::string_view fileName,
                                 const CallbackRegistry* registry) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    // Also a number too large for a double (out_of_range).
    return ResourceError{fmt::format("{}: not valid JSON ({})", fileName, e.what())};
  }
  try {
    return Parser(registry).Parse(root);
  } catch (const Fault& f) {
    return ResourceError{fmt::format("{}: {}", fileName, f.what())};
  } catch (const json::exception& e) {
    // Reached when the library itself throws during the walk, for example on a ring entry without
    // "value".
    return ResourceError{fmt::format("{}: {}", fileName, e.what())};
  }
}

// Reads the whole file into memory before parsing. An empty file gives an empty text, which is
// then refused as not valid JSON.
ResourceResult ReadResourceFile(const std::filesystem::path& path,
                                const CallbackRegistry* registry) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return ResourceError{fmt::format("{}: cannot be opened", path.string())};
  std::ostringstream text;
  text << in.rdbuf();
  return ParseResourceText(text.str(), path.string(), registry);
}

}  // namespace uir
