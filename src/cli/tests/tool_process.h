// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs orv7300-sweep as its own process in a test's folder, with a scene for
// the simulated module, and collects its exit code, stdout and stderr.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace orv::cli::tool_test {

struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// `args` go to the shell as they are: quote paths in them. `stdoutTo`: where
// standard output goes instead of the captured file (then not collected).
inline Outcome RunTool(const std::filesystem::path& dir, const std::string& args,
                       const std::string& stdoutTo = "") {
  const auto out = stdoutTo.empty() ? dir / "out.txt" : std::filesystem::path(stdoutTo);
  const auto err = dir / "err.txt";
  const std::string command = "ORV7300_SIM_SCENE='" + (dir / "scene.json").string() + "' '" +
                              ORV_SWEEP_TOOL + "' " + args + " >'" + out.string() + "' 2>'" +
                              err.string() + "'";
  const int status = std::system(command.c_str());
  Outcome o;
  o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (stdoutTo.empty()) o.out = Slurp(out);
  o.err = Slurp(err);
  return o;
}

}  // namespace orv::cli::tool_test
