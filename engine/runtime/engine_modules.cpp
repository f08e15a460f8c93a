#include "engine/runtime/engine_modules.h"

#include "engine/app/application.h"

namespace rl {

void InstallEngineModules(Application& app, bool headless) {
  (void)app;
  (void)headless;
  // One line per module, in frame order: input first (events), then audio, then render.
}

void ShutdownEngineModules() {}

}  // namespace rl
