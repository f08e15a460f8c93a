// Real run frames: Meadow and Moon with the HUD, the autopilot driving, timed from four
// seconds in (the car moving, dust up, the streamer past its first chunks). Per frame:
//   RunFrame/<level>/raster  the whole frame at 1280x720 through the software renderer
//   RunFrame/<level>/cpu     the same frame without the fill: update, physics, UI, HUD, the
//                            draw lists built and sorted
//   RunFrame/<level>_ghost_* the same with the level's ghost riding along: the same drive,
//                            recorded in a first pass, so the see-through car is in view
// And the level screen's frames beside them, from four seconds in, as the game wires it (the
// focused level live behind the carousel, Meadow or Moon) and with only its drawn backdrop:
//   MenuFrame/<what>/raster, MenuFrame/<what>/cpu  as above; a menu frame must cost no more
//                                                  than a run frame
//   GarageFrame/raster, GarageFrame/cpu             the garage screen, the same way
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <stdlib.h>

#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/app/scene_manager.h"
#include "engine/audio/audio_module.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/render/render_module.h"
#include "engine/runtime/engine_modules.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/ui_module.h"
#include "game/run/autopilot_session.h"
#include "game/run/gameplay_controller.h"
#include "game/run/ghost_controller.h"
#include "game/run/ghost_store.h"
#include "game/run/level_data.h"
#include "game/run/level_scene.h"
#include "game/catalogue/level_settings.h"
#include "game/levels/level_menu_scene.h"
#include "game/run/level_picture.h"
#include "game/scenes/game_scenes.h"
#include "game/session/gameplay_context.h"
#include "game/vehicle/car_factory.h"
#include "bench/run/headless_game.h"

namespace rl {
namespace {

// Frames of whatever `build` puts in the active scene of a headless game at 1280x720, timed
// from four seconds in; the raster figures fill every frame as a window would.
template <class Build>
void TimeFrames(benchmark::State& state, bool raster, Build build) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const bench::DataFolder dir(state);
  if (dir.path().empty()) return;
  {
    auto app = bench::NewApp(dir);
    app->AddModule(std::make_unique<ui::UiModule>());
    app->AddModule(std::make_unique<AudioModule>(AudioOutput::Silent));
    app->AddModule(std::make_unique<RenderModule>(RenderOptions{.headless = true, .rasterizeOnDemand = !raster}));
    bench::CleanSlate();
    build(*app);
    for (int i = 0; i < 240; ++i) app->Frame(1.0f / 60.0f);
    for (auto _ : state) app->Frame(1.0f / 60.0f);
    bench::EndApp(app);
  }
}

void RunFrame(benchmark::State& state, const std::string& sceneName, bool raster, bool ghost = false) {
  TimeFrames(state, raster, [&](Application& app) {
    autopilot_session::Prepare(sceneName, "rover", 4);
    if (ghost) {
      // The drive once untimed, kept as the level's ghost, then the timed run beside it.
      Scene& first = app.world().CreateScene(sceneName);
      app.world().SetActiveScene(&first);
      BuiltLevel once = BuildLevelScene(first, LevelData::Load(sceneName), true);
      autopilot_session::Attach(*once.controller);
      for (int64_t i = 0; i < 240 + state.max_iterations; ++i) app.Frame(1.0f / 60.0f);
      GhostRecording recording = once.controller->GetComponent<GhostController>()->recording();
      recording.distance = 1 << 30;
      ghost_store::SaveIfFurther(once.controller->levelInfo().Id, recording);
      app.world().UnloadScene(&first);
      app.Frame(1.0f / 60.0f);
      Input::Reset();
      GameplayController::State = GameplayState::Menu;
    }
    Scene& scene = app.world().CreateScene(sceneName);
    app.world().SetActiveScene(&scene);
    BuiltLevel built = BuildLevelScene(scene, LevelData::Load(sceneName), true);
    autopilot_session::Attach(*built.controller);
  });
}

// `levelId`: the level focused behind the carousel; "" for the screen without the live
// backdrop (its drawn one only).
void MenuFrame(benchmark::State& state, const std::string& levelId, bool raster) {
  TimeFrames(state, raster, [&](Application& app) {
    RegisterGameScenes(app.scenes());
    if (levelId.empty()) {
      ProvideLevelPictures();
      Scene& scene = app.world().CreateScene("LevelMenu");
      app.world().SetActiveScene(&scene);
      BuildLevelMenuScene(scene);
      return;
    }
    if (const LevelInfo* level = LevelSettings::Instance().GetLevelInfoById(levelId))
      GameplayContext::Instance().SetSelectedLevel(*level);
    app.scenes().LoadSceneNow("LevelMenu");
  });
}

void GarageFrame(benchmark::State& state, bool raster) {
  TimeFrames(state, raster, [&](Application& app) {
    RegisterGameScenes(app.scenes());
    app.scenes().LoadSceneNow("GarageMenu");
  });
}

BENCHMARK_CAPTURE(RunFrame, meadow_raster, "Level_Meadow", true)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(RunFrame, moon_raster, "Level_Moon", true)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(RunFrame, meadow_cpu, "Level_Meadow", false)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_CAPTURE(RunFrame, moon_cpu, "Level_Moon", false)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_CAPTURE(RunFrame, meadow_ghost_raster, "Level_Meadow", true, true)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(RunFrame, meadow_ghost_cpu, "Level_Meadow", false, true)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_CAPTURE(MenuFrame, live_meadow_raster, "meadow", true)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(MenuFrame, live_moon_raster, "moon", true)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(MenuFrame, drawn_raster, "", true)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(MenuFrame, live_meadow_cpu, "meadow", false)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_CAPTURE(MenuFrame, live_moon_cpu, "moon", false)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_CAPTURE(MenuFrame, drawn_cpu, "", false)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_CAPTURE(GarageFrame, raster, true)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(GarageFrame, cpu, false)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
}  // namespace rl

BENCHMARK_MAIN();
