// The game binary refuses command lines it cannot honour, with a message and a non-zero exit,
// instead of running a session that ignores part of what was asked (or saves nowhere).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/shell_command.h"

namespace rl {
namespace {

namespace fs = std::filesystem;

CommandResult RunGame(const std::string& args) {
  // A regression that ignores a bad limit would run for ever: cap each run.
  return RunShellCommand("timeout 60 " + std::string(RIDGELINE_BINARY) + " --headless " + args + " 2>&1");
}

TEST(CommandLineTest, UnusableRequestsAreErrorsNotSilentlyDropped) {
  const fs::path dir = fs::temp_directory_path() / ("ridgeline-cli-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string file = (dir / "a-file").string();
  std::ofstream(file) << "not a folder";
  const std::string data = " --data-dir " + (dir / "data").string();
  // Each would have run (and exited 0 after its three frames) before these were checked.
  struct Case {
    const char* what;
    std::string args;
    const char* says;
  } cases[] = {
      {"data folder is a file", "--frames 3 --data-dir " + file, "cannot hold the save"},
      {"data folder cannot be made", "--frames 3 --data-dir /proc/ridgeline", "cannot hold the save"},
      {"data folder cannot be written", "--frames 3 --data-dir /proc", "cannot hold the save"},
      {"car without the autopilot", "--frames 3 --car rover" + data, "--autopilot"},
      {"upgrades without the autopilot", "--frames 3 --upgrades 2" + data, "--autopilot"},
      {"upgrades above 4", "--autopilot --scene Level_Meadow --car rover --upgrades 5 --frames 3" + data, "--upgrades"},
      {"upgrades below 0", "--autopilot --scene Level_Meadow --car rover --upgrades -1 --frames 3" + data, "--upgrades"},
      {"unknown car", "--autopilot --scene Level_Meadow --car limo --frames 3" + data, "unknown car"},
      {"no frames", "--frames 0" + data, "--frames"},
      {"negative frames", "--frames -3" + data, "--frames"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CommandResult o = RunGame(c.args);
    EXPECT_NE(o.exitCode, 0) << o.output;
    EXPECT_NE(o.output.find(c.says), std::string::npos) << o.output;
  }
  // The same lines made sound run.
  EXPECT_EQ(RunGame("--frames 3" + data).exitCode, 0);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace rl
