/*
 * Captures a shell command's standard output and exit code through a pipe.
 */
#include "tests/e2e/shell_command.h"

#include <sys/wait.h>

#include <cstdio>

namespace rl {

CommandResult RunShellCommand(const std::string& command) {
  CommandResult result;
  std::FILE* p = popen(command.c_str(), "r");
  if (!p) return result;
  char buf[4096];
  // Drained to the end before pclose, so a command still writing isn't cut off by SIGPIPE.
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) result.output.append(buf, n);
  const int status = pclose(p);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace rl
