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

TEST(FileHelpers, ExistenceDateAndDeletion) {
  const auto path = std::filesystem::path(::testing::TempDir()) / "uir_helpers.txt";
  { std::ofstream(path) << "12345"; }
  std::int64_t size = 0;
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

TEST(NonInteractiveDialogs, SayWhyAndTakeTheSafeAnswer) {
  std::ostringstream err;
  NonInteractiveDialogHost host(err);
  host.Message("Error", "USB connection problem\n");
  GenericPopupRequest quit{"Quit", "Sure?", {"Yes", "No", ""}, 1, 1, 2};
  EXPECT_EQ(host.Generic(quit), 2);
  GenericPopupRequest enterOnly{"Info", "Done", {"OK", "", ""}, 1, 1, 0};
  EXPECT_EQ(host.Generic(enterOnly), 1);
  EXPECT_EQ(host.SelectFile({}).result, VAL_NO_FILE_SELECTED);
  EXPECT_EQ(host.SelectDirectory({}).result, VAL_NO_DIRECTORY_SELECTED);
  EXPECT_EQ(err.str(), "Error: USB connection problem\nQuit: Sure?\nInfo: Done\n");
}

}  // namespace
}  // namespace uir
