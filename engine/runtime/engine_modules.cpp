#include "engine/runtime/engine_modules.h"

#include "engine/app/application.h"
#include "engine/audio/audio_module.h"

namespace rl {

void InstallEngineModules(Application& app, bool headless) {
  (void)app;
  (void)headless;
  // One line per module, in frame order: input first (events), then audio, then render.
  app.AddModule(std::make_unique<AudioModule>(headless));
}

void ShutdownEngineModules() {}

}  // namespace rl
