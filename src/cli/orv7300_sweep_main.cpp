// SPDX-License-Identifier: GPL-3.0-or-later
// Headless sweeps from the command line: the analyser's own controls,
// acquisition and trace computation, with the traces printed on stdout.

#include <unistd.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "cli/sweep_run.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return orv::cli::SweepMain(args, std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
}
