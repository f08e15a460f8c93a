#pragma once
// The headless engine modules a test runtime carries (renderer offscreen, audio loopback,
// synthetic input), and the process-wide state they reset afterwards. One line per module.
namespace rl {
class Application;
void InstallTestModules(Application& app);
void UninstallTestModules();
}  // namespace rl
