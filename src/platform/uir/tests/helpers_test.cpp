// SPDX-License-Identifier: GPL-3.0-or-later
// File helpers and the headless dialog policy.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/uir/events.h"
#include "platform/uir/file_helpers.h"
#include "platform/uir/noninteractive_dialog_host.h"
#include "platform/uir/status.h"

namespace uir {
namespace {

// Checks the file queries on a temporary file, the search for the program's data folder in a small
// directory tree built for the purpose, and the answers the non-interactive dialog host gives when
// nobody can be asked.
TEST(FileHelpers, ExistenceDateAndDeletion) {
  const auto path = std::filesystem::path(::testing::TempDir()) / "uir_helpers.txt";
  { std::ofstream(path) << "12345"; }
  std::int64_t size = 0;
  // Here 1 means the file exists and 0 that it does not, whereas GetFileDate and DeleteFile return
  // 0 for success.
  EXPECT_EQ(GetFileInfo(path, size), 1);
  EXPECT_EQ(size, 5);
  int month = 0, day = 0, year = 0;
  EXPECT_EQ(GetFileDate(path, month, day, year), 0);
  EXPECT_GE(month, 1);
  EXPECT_LE(month, 12);
  EXPECT_GE(year, 2000);
  EXPECT_EQ(DeleteFile(path), 0);
  EXPECT_EQ(GetFileInfo(path, size), 0);
  EXPECT_EQ(DeleteFile(path), UIE_FILE);
  EXPECT_EQ(GetFileDate(path, month, day, year), UIE_FILE);
}

// Build tree: files beside the executable. Installed: <prefix>/bin/x finds
// <prefix>/share/orv7300, also when started through a link elsewhere.
TEST(FileHelpers, ProgramDirectoryInBuildTreeAndInstalled) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(::testing::TempDir()) / "uir_program_dir";
  // Clears what an interrupted run may have left, since creating the link fails if it is already
  // there.
  fs::remove_all(root);
  const fs::path rel = "../share/orv7300";
  fs::create_directories(root / "build/bin");
  fs::create_directories(root / "usr/bin");
  fs::create_directories(root / "usr/share/orv7300");
  fs::create_directories(root / "links");
  for (const auto* exe : {"build/bin/orv7300", "usr/bin/orv7300"}) std::ofstream(root / exe) << "";
  fs::create_symlink(root / "usr/bin/orv7300", root / "links/orv7300");
  // The temporary folder may itself be reached through a link, so the expected path is resolved
  // too.
  const fs::path share = fs::weakly_canonical(root / "usr/share/orv7300");

  // There is no build/share/orv7300, so the answer falls back to the executable's own folder.
  EXPECT_EQ(ProgramDirectory(root / "build/bin/orv7300", rel),
            fs::weakly_canonical(root / "build/bin"));
  EXPECT_EQ(ProgramDirectory(root / "usr/bin/orv7300", rel), share);
  // Taken from the link's folder, the relative path would lead to a share folder that does not
  // exist. The link must be followed to usr/bin first.
  EXPECT_EQ(ProgramDirectory(root / "links/orv7300", rel), share);
  EXPECT_EQ(ProgramDirectory(root / "usr/bin/orv7300", ""), fs::weakly_canonical(root / "usr/bin"));
  fs::remove_all(root);
}

TEST(NonInteractiveDialogs, SayWhyAndTakeTheSafeAnswer) {
  std::ostringstream err;
  NonInteractiveDialogHost host(err);
  host.Message("Error", "USB connection problem\n");
  GenericPopupRequest quit{"Quit", "Sure?", {"Yes", "No", ""}, 1, 1, 2};
  // The answer is the Escape button, number 2, and not Enter's button 1.
  EXPECT_EQ(host.Generic(quit), 2);
  GenericPopupRequest enterOnly{"Info", "Done", {"OK", "", ""}, 1, 1, 0};
  // With 0 for Escape there is no such button to choose, so the Enter button is the answer.
  EXPECT_EQ(host.Generic(enterOnly), 1);
  EXPECT_EQ(host.SelectFile({}).result, VAL_NO_FILE_SELECTED);
  EXPECT_EQ(host.SelectDirectory({}).result, VAL_NO_DIRECTORY_SELECTED);
  // Each message ends in exactly one newline, whether or not its text brought its own. The two
  // file selections write nothing.
  EXPECT_EQ(err.str(), "Error: USB connection problem\nQuit: Sure?\nInfo: Done\n");
}

}  // namespace
}  // namespace uir
