#pragma once
// Plugs the platform modules into an application: window and renderer, input, audio. The
// game's command line and the test runtime both go through here, so a test runs the same
// engine the player does, only headless.
#include "engine/audio/audio_module.h"

namespace rl {
class Application;
// headless: offscreen renderer, no sound device, synthetic input only. Headless sound goes to
// `headlessAudio`: nowhere by default (nobody hears it, so nothing is mixed), or into memory
// for whoever listens (the test runtime).
void InstallEngineModules(Application& app, bool headless,
                          AudioOutput headlessAudio = AudioOutput::Silent);
// Resets process-wide state the modules keep (font caches, devices) after an application ends.
void ShutdownEngineModules();
}  // namespace rl
