#include "engine/testing/test_runtime.h"

#include <SDL.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "engine/app/platform.h"
#include "engine/assets/localization.h"
#include "engine/core/time.h"
#include "engine/runtime/engine_modules.h"
#include "engine/storage/key_value_store.h"

namespace rl {

TestRuntime::TestRuntime() {
  // No window or sound device may ever be opened by a test, whatever the machine has.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  std::string tmpl = (std::filesystem::temp_directory_path() / "ridgeline-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot create a temporary data folder");
  data_dir_ = tmpl + "/";
  AppOptions opts;
  opts.headless = true;
  opts.fixedFrameTime = frameTime;
  opts.dataDir = data_dir_;
  Platform::SetOpenURLEnabled(false);
  Platform::SetPreferredLocaleOverride("en-US");
  Platform::SetScreenSize(1280, 720);
  app_ = std::make_unique<Application>(opts);
  // Loopback: a test may listen to what it plays.
  InstallEngineModules(*app_, /*headless=*/true, AudioOutput::Loopback);
}

TestRuntime::~TestRuntime() {
  app_.reset();
  ShutdownEngineModules();
  // The store lives in this runtime's temp folder; the next test opens its own.
  KeyValueStore::CloseMain();
  Localization::Get().Reset();
  std::error_code ec;
  std::filesystem::remove_all(data_dir_, ec);
  Platform::SetDataPath("");
}

Scene& TestRuntime::NewScene(const std::string& name) {
  Scene& s = world().CreateScene(name);
  world().SetActiveScene(&s);
  return s;
}

void TestRuntime::Seconds(double seconds) {
  double start = Time::realtimeSinceStartup();
  while (Time::realtimeSinceStartup() - start < seconds - 1e-9) Frame();
}

}  // namespace rl
