#pragma once
// Plugs the platform modules into an application: window and renderer, input, audio. The
// game's command line and the test runtime both go through here, so a test runs the same
// engine the player does, only headless.
namespace rl {
class Application;
// headless: offscreen renderer, no sound device (loopback), synthetic input only.
void InstallEngineModules(Application& app, bool headless);
// Resets process-wide state the modules keep (font caches, devices) after an application ends.
void ShutdownEngineModules();
}  // namespace rl
