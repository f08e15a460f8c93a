#pragma once
// What the run benchmarks set up around a level as the headless game does: a temporary data
// folder for the store, the dummy sound drivers, an application at 1280x720 without a window,
// the car factory and a clean slate of input and context; and the same taken down again.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/runtime/engine_modules.h"
#include "engine/storage/key_value_store.h"
#include "game/run/gameplay_controller.h"
#include "game/session/gameplay_context.h"
#include "game/vehicle/car_factory.h"

namespace rl::bench {

// The temporary data folder (with its final '/'), removed with this object; "" (the
// benchmark then reports the error) when none could be made.
class DataFolder {
 public:
  explicit DataFolder(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::string dir = (std::filesystem::temp_directory_path() / "ridgeline-bench-XXXXXX").string();
    if (mkdtemp(dir.data())) path_ = dir + "/";
    else state.SkipWithError("no temporary folder");
  }
  ~DataFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A headless application on `folder`, its input module in; the caller adds the other modules.
inline std::unique_ptr<Application> NewApp(const DataFolder& folder) {
  auto app = std::make_unique<Application>(AppOptions{true, 1.0f / 60.0f, -1, folder.path()});
  Platform::SetScreenSize(1280, 720);
  app->AddModule(std::make_unique<InputModule>(true));
  return app;
}

// Before a level is built: cars come from the factory, no pedal is left held by a run before,
// no choice of car or level is left in the context.
inline void CleanSlate() {
  car_factory::Install();
  Input::Reset();
  GameplayContext::Forget();
}

// The application gone, the engine's modules shut down, the store closed, the run state back
// in the menu: the next iteration starts as the first did.
inline void EndApp(std::unique_ptr<Application>& app) {
  app.reset();
  ShutdownEngineModules();
  KeyValueStore::CloseMain();
  GameplayController::State = GameplayState::Menu;
}

}  // namespace rl::bench
