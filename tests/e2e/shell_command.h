#pragma once
// Running the real binary (or any command) through the shell, for the tests that check what
// the game does as a process: its exit status, its output, the files it leaves.
#include <string>

namespace rl {

struct CommandResult {
  int exitCode = -1;   // -1 when it could not be started or did not exit normally
  std::string output;  // everything it wrote to standard output
};

CommandResult RunShellCommand(const std::string& command);

}  // namespace rl
