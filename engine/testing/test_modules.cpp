/*
 * Both functions have empty bodies, so calling them changes nothing.
 */
#include "engine/testing/test_modules.h"

#include "engine/app/application.h"

namespace rl {

void InstallTestModules(Application& app) {
  (void)app;
}

void UninstallTestModules() {}

}  // namespace rl
