// SPDX-License-Identifier: GPL-3.0-or-later
// Runs an unmodified program against an emulated FT2232 whose MPSSE engine
// drives the simulated module (scene from ORV7300_SIM_SCENE, traffic capture
// into ORV7300_SIM_CAPTURE): the program's libftdi1 and libusb calls reach
// the emulated usbdevfs node through the umockdev preload, and this process
// serves them until the program exits. Its exit status is passed on (128 +
// signal when it died by one).

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/bridge/sim_environment.h"
#include "sim/module/module.h"
#include "sim/module/scene_environment.h"
#include "usbemu/emulated_ft2232.h"
#include "usbemu/launcher_options.h"

namespace {

constexpr const char* kPreload = "libumockdev-preload.so.0";
constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;

volatile sig_atomic_t childPid = 0;

void forwardSignal(int signal) {
  if (childPid > 0) kill(childPid, signal);
}

// The library that lets the program sleep in poll() on the emulated node,
// found beside this launcher.
std::string pollLibrary() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return (self.parent_path() / ORV_USBEMU_POLL_FILE).string();
}

// Appended, so that a libasan already first in LD_PRELOAD stays first; an
// AddressSanitizer build started without it is told not to insist on it.
void addPreload() {
  const char* current = std::getenv("LD_PRELOAD");
  const std::string ours = pollLibrary() + ":" + kPreload;
  const std::string preload = current && *current ? std::string(current) + ":" + ours : ours;
  setenv("LD_PRELOAD", preload.c_str(), 1);
  const char* asan = std::getenv("ASAN_OPTIONS");
  std::string options = asan ? asan : "";
  if (options.find("verify_asan_link_order") == std::string::npos) {
    options += std::string(options.empty() ? "" : ":") + "verify_asan_link_order=0";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
  }
}

int exitStatusOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto parsed = usbemu::parseLauncherOptions(args);
  if (const auto* usage = std::get_if<usbemu::LauncherUsage>(&parsed)) {
    std::cerr << "orv7300-usbemu: " << usage->message << '\n' << usbemu::kLauncherUsage << '\n';
    return kExitUsage;
  }
  const auto& o = std::get<usbemu::LauncherOptions>(parsed);

  // Every emulated ioctl ends in a sleep of the thread's timer slack; the
  // child inherits it.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);

  sim::SimulationSetup setup;
  try {
    setup = sim::setupFromEnvironment();
  } catch (const sim::SceneError& error) {
    std::cerr << "orv7300-usbemu: " << error.what() << '\n';
    return kExitUsage;
  }
  sim::Module module(std::move(setup.scene), setup.build, setup.faults);
  usbemu::ChipOptions chipOptions;
  chipOptions.kind = o.chip;
  chipOptions.product = o.product;
  if (const char* capture = std::getenv(bridge::kCaptureVariable); capture && *capture) {
    chipOptions.capturePath = capture;
  }
  if (o.holdAnswersAfterMs) chipOptions.holdAnswersAfter = *o.holdAnswersAfterMs / 1000.0;

  int status = 0;
  {
    usbemu::EmulatedFt2232 device(module.bus(), chipOptions);
    addPreload();
    struct sigaction forward {};
    forward.sa_handler = forwardSignal;
    sigaction(SIGINT, &forward, nullptr);
    sigaction(SIGTERM, &forward, nullptr);

    const pid_t pid = fork();
    if (pid < 0) {
      std::cerr << "orv7300-usbemu: cannot start " << o.program[0] << '\n';
      return kExitFailure;
    }
    if (pid == 0) {
      std::vector<char*> childArgs;
      for (const std::string& a : o.program) childArgs.push_back(const_cast<char*>(a.c_str()));
      childArgs.push_back(nullptr);
      execvp(childArgs[0], childArgs.data());
      std::cerr << "orv7300-usbemu: cannot run " << o.program[0] << '\n';
      _exit(127);
    }
    childPid = pid;

    std::jthread unplugger;
    if (o.unplugAfterMs) {
      unplugger = std::jthread([&device, &o](std::stop_token stop) {
        auto waitFor = [&stop](int ms) {
          const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
          while (!stop.stop_requested() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
          }
          return !stop.stop_requested();
        };
        if (!waitFor(*o.unplugAfterMs)) return;
        device.unplug();
        if (o.replugAfterMs && waitFor(*o.replugAfterMs)) device.replug();
      });
    }
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    childPid = 0;
  }  // the device and its testbed folder go before the status is passed on
  return exitStatusOf(status);
}
