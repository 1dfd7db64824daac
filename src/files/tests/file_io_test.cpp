// SPDX-License-Identifier: GPL-3.0-or-later
// Saves replace a file whole or not at all: a full disk or a read-only
// directory leaves the old file byte for byte. The refusing file systems are
// real: a small tmpfs in a private mount namespace of a child process.

#include "files/file_io.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "files/file_locations.h"
#include "files/settings_store.h"
#include "files/tests/file_station.h"
#include "testing/scoped_environment.h"

namespace orv::files::testing {
namespace {

constexpr int kNoNamespace = 77;

bool WriteText(const char* path, const std::string& text) {
  std::ofstream file(path);
  file << text;
  return static_cast<bool>(file);
}

// A private mount namespace: as root directly, otherwise in a user namespace.
bool EnterPrivateMounts() {
  if (::unshare(CLONE_NEWNS) != 0) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    WriteText("/proc/self/setgroups", "deny");
    if (!WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n") ||
        !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n"))
      return false;
  }
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Runs `check` in a child with a 64 kB tmpfs mounted at `mountPoint`; the
// child's exit code is the number of failed checks.
void InSmallTmpfs(const std::filesystem::path& mountPoint,
                  const std::function<int(const std::filesystem::path&)>& check) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!EnterPrivateMounts() || ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
      ::_exit(kNoNamespace);
    ::_exit(check(mountPoint));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoNamespace) GTEST_SKIP() << "no private mount namespace here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks in the child";
}

int Failed(bool ok) {
  return ok ? 0 : 1;
}

int OnlyEntries(const std::filesystem::path& dir, std::size_t count) {
  return Failed(static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir),
                                                       std::filesystem::directory_iterator())) ==
                count);
}

const std::string kOld = "1 0\r\nold settings\r\n";
const std::string kNew(48 * 1024, 'n');

TEST(ReplaceFile, DiskFullKeepsTheOldFileAndLeavesNoTemporary) {
  ScratchDirectory dir;
  InSmallTmpfs(dir.path(), [](const std::filesystem::path& fs) {
    const auto target = fs / "orv7300.ini";
    WriteBytes(target, kOld);
    // Fill the file system up to its last block.
    std::ofstream filler(fs / "filler", std::ios::binary);
    const std::string block(1024, 'f');
    while (filler.write(block.data(), block.size())) {
    }
    filler.close();
    int failed = Failed(ReplaceFile(target, kNew) == FileError::CannotWrite);
    failed += Failed(ReadBytes(target) == kOld);
    failed += OnlyEntries(fs, 2);
    return failed;
  });
}

TEST(ReplaceFile, ReadOnlyDirectoryKeepsTheOldFile) {
  ScratchDirectory dir;
  InSmallTmpfs(dir.path(), [](const std::filesystem::path& fs) {
    const auto target = fs / "setup.cfg";
    WriteBytes(target, kOld);
    if (::mount(nullptr, fs.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return 10;
    int failed = Failed(ReplaceFile(target, kNew) == FileError::CannotWrite);
    failed += Failed(ReadBytes(target) == kOld);
    failed += OnlyEntries(fs, 1);
    return failed;
  });
}

TEST(ReplaceFile, ReplacesWholeKeepsTheModeAndLeavesNoTemporary) {
  ScratchDirectory dir;
  const auto target = dir.path() / "x.spn";
  WriteBytes(target, kOld);
  ::chmod(target.c_str(), 0640);
  ASSERT_EQ(ReplaceFile(target, kNew), FileError::None);
  EXPECT_EQ(ReadBytes(target), kNew);
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(OnlyEntries(dir.path(), 1), 0);
  // A directory in the way is refused and stays.
  std::filesystem::create_directories(dir.path() / "d" / "inside");
  EXPECT_EQ(ReplaceFile(dir.path() / "d", kNew), FileError::CannotWrite);
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "d" / "inside"));
  EXPECT_EQ(OnlyEntries(dir.path(), 2), 0);
}

TEST(ReadWholeFile, RefusesWhatIsNotAReadableFile) {
  ScratchDirectory dir;
  std::string bytes = "untouched";
  EXPECT_EQ(ReadWholeFile(dir.path() / "missing", bytes), FileError::CannotOpen);
  EXPECT_EQ(ReadWholeFile(dir.path(), bytes), FileError::CannotOpen);
  EXPECT_EQ(bytes, "untouched");
  WriteBytes(dir.path() / "f", "a\r\nb");
  EXPECT_EQ(ReadWholeFile(dir.path() / "f", bytes), FileError::None);
  EXPECT_EQ(bytes, "a\r\nb");
}

// The program directory when writable; otherwise $XDG_CONFIG_HOME/orv7300,
// made on demand.
TEST(WritableFilesDirectory, ProgramDirectoryOrTheUsersConfigurationDirectory) {
  ScratchDirectory dir;
  EXPECT_EQ(WritableFilesDirectory(dir.path()), dir.path());
  const auto xdg = dir.path() / "xdg";
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old ? old : "";
  ::setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
  const auto chosen = WritableFilesDirectory(dir.path() / "not-there");
  if (old) {
    ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_CONFIG_HOME");
  }
  EXPECT_EQ(chosen, xdg / "orv7300");
  EXPECT_TRUE(std::filesystem::is_directory(xdg / "orv7300"));
}

// Exports go beside the program only while it keeps its own files there;
// an installed or read-only program directory sends them to the documents
// folder the desktop names (xdg-user-dir), else home.
TEST(DefaultExportDirectory, ProgramDirectoryOrTheUsersDocumentsFolder) {
  ScratchDirectory dir;
  const auto program = dir.path() / "program";
  const auto home = dir.path() / "home";
  const auto config = dir.path() / "config";
  std::filesystem::create_directories(program);
  std::filesystem::create_directories(home / "Dokumente");
  std::filesystem::create_directories(config);
  struct Case {
    const char* userDirs;  // user-dirs.dirs, or nullptr for none
    bool filesBesideProgram;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", false, home / "Dokumente"},
      {nullptr, false, home},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Missing\"\n", false, home},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", true, program},
  };
  ::orv::testing::ScopedEnvironment env;
  env.Set("HOME", home.string());
  env.Set("XDG_CONFIG_HOME", config.string());
  for (const Case& c : cases) {
    std::filesystem::remove(config / "user-dirs.dirs");
    if (c.userDirs) WriteBytes(config / "user-dirs.dirs", c.userDirs);
    const auto files = c.filesBesideProgram ? program : config / "orv7300";
    EXPECT_EQ(DefaultExportDirectory(program, files), c.expected)
        << (c.userDirs ? c.userDirs : "no user-dirs.dirs");
  }
}

// The first start of an installed program, its files kept in the user's
// configuration folder: the export's working directory proposed and saved
// is the documents folder, never the program directory.
class InstalledFirstStart : public FileStation {};

TEST_F(InstalledFirstStart, ProposesTheDocumentsFolderForExports) {
  ScratchDirectory user;
  std::filesystem::create_directories(user.path() / "home" / "Documents");
  std::filesystem::create_directories(user.path() / "config" / "orv7300");
  WriteBytes(user.path() / "config" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
  ::orv::testing::ScopedEnvironment env;
  env.Set("HOME", (user.path() / "home").string());
  env.Set("XDG_CONFIG_HOME", (user.path() / "config").string());
  const auto ini = user.path() / "config" / "orv7300" / "orv7300.ini";
  in().app.rep_ini = ini.string();
  Charge_config(ctx(), ini);
  const std::string documents = (user.path() / "home" / "Documents").string();
  EXPECT_EQ(in().app.repExcel, documents);
  EXPECT_NE(ReadBytes(ini).find("\r\n" + documents + "\r\n"), std::string::npos) << ReadBytes(ini);
}

}  // namespace
}  // namespace orv::files::testing
