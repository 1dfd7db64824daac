// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/save_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace orv::xls {
namespace {

// Writes a file by way of a sibling ".part" file that takes the target's name only after write,
// fsync and close have all succeeded, and probes a directory before use. Both functions answer
// with a string: empty for success, else the path and the system's text for the error.
std::string Reason(const std::filesystem::path& path, int error) {
  return path.string() + ": " + std::strerror(error);
}

}  // namespace

std::string SaveReplacing(const std::filesystem::path& path,
                          std::span<const std::uint8_t> bytes) {
  std::filesystem::path temporary = path;
  temporary += ".part";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return Reason(path, errno);
  int error = 0;
  // A short write moves `done` on by what was taken; EINTR changes neither `done` nor `error`, so
  // the same bytes are tried again.
  for (std::size_t done = 0; done < bytes.size() && error == 0;) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno != EINTR) error = errno;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  // close runs even after a failure so the descriptor is released, but the first error stays the
  // reported one.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return Reason(path, error);
  }
  return {};
}

std::string CheckWritableDirectory(const std::filesystem::path& dir) {
  std::error_code ec;
  if (dir.empty() || !std::filesystem::exists(dir, ec)) return Reason(dir, ENOENT);
  if (!std::filesystem::is_directory(dir, ec)) return Reason(dir, ENOTDIR);
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return Reason(dir, errno);
  return {};
}

}  // namespace orv::xls
