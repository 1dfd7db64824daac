// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: reads the panel resource file, refuses it when damaged, and
// writes the header of constant names (panels, controls, menu bars, menus,
// items) so the numbers live in the resource file only.
//
//   orv_uir_constgen <resource file> <header to write>

#include <fmt/format.h>

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "platform/uir/resource_file.h"

namespace {

using nlohmann::json;
using Constants = std::vector<std::pair<std::string, int>>;

void CollectItems(const json& items, Constants& out) {
  for (const auto& item : items) {
    out.emplace_back(item.at("name").get<std::string>(), item.at("id").get<int>());
    if (item.contains("submenu")) {
      const auto& sub = item.at("submenu");
      out.emplace_back(sub.at("name").get<std::string>(), sub.at("id").get<int>());
      CollectItems(sub.at("items"), out);
    }
  }
}

Constants Collect(const json& root) {
  Constants out;
  for (const auto& panel : root.at("panels")) {
    out.emplace_back(panel.at("name").get<std::string>(), panel.at("resource").get<int>());
    for (const auto& control : panel.value("controls", json::array())) {
      out.emplace_back(control.at("name").get<std::string>(), control.at("id").get<int>());
    }
  }
  for (const auto& bar : root.value("menuBars", json::array())) {
    out.emplace_back(bar.at("name").get<std::string>(), bar.at("resource").get<int>());
    for (const auto& menu : bar.at("menus")) {
      out.emplace_back(menu.at("name").get<std::string>(), menu.at("id").get<int>());
      CollectItems(menu.at("items"), out);
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: orv_uir_constgen <resource file> <header>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const auto parsed = uir::ParseResourceText(text.str(), argv[1], nullptr);
  if (const auto* error = std::get_if<uir::ResourceError>(&parsed)) {
    std::cerr << error->message << '\n';
    return 1;
  }
  std::string header =
      "#pragma once\n// Generated from the panel resource file by orv_uir_constgen; do not edit.\n"
      "// Panels and menu bars are resource numbers, controls and menu items are\n"
      "// numbers inside their panel or menu bar.\n\n";
  for (const auto& [name, number] : Collect(json::parse(text.str()))) {
    header += fmt::format("inline constexpr int {} = {};\n", name, number);
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << header;
  return out ? 0 : 1;
}
