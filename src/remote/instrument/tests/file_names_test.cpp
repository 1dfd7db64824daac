// SPDX-License-Identifier: GPL-3.0-or-later
// File names from clients: confined to the working directory, links that
// point away included, unless the operator allowed any place.

#include "remote/instrument/file_names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace orv::remote {
namespace {

namespace fs = std::filesystem;

TEST(FileNames, ConfinedUnlessAllowedAnywhere) {
  const fs::path base = fs::temp_directory_path() / ("orv-names-" + std::to_string(::getpid()));
  fs::create_directories(base / "sub");
  fs::create_symlink("/tmp", base / "away");
  const fs::path root = fs::weakly_canonical(base);
  EXPECT_EQ(ConfinedPath(base, "a.cfg", false), root / "a.cfg");
  EXPECT_EQ(ConfinedPath(base, "sub/../b.cfg", false), root / "b.cfg");
  for (const char* refused : {"../a.cfg", "/etc/passwd", "away/x.cfg", "sub/../../a", ""}) {
    EXPECT_EQ(ConfinedPath(base, refused, false), std::nullopt) << refused;
  }
  EXPECT_EQ(ConfinedPath(base, "/var/tmp/x.cfg", true), fs::path("/var/tmp/x.cfg"));
  fs::remove_all(base);

  EXPECT_EQ(Unquoted("'it''s.cfg'"), "it's.cfg");
  EXPECT_EQ(Unquoted("\"a.png\""), "a.png");
  EXPECT_EQ(Unquoted("a.png"), std::nullopt);
}

}  // namespace
}  // namespace orv::remote
