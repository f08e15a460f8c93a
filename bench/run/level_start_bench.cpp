// Level start: building a level scene and its first frame (the streamer's Start, the first
// physics step), headless with no renderer. The four levels as shipped, and Meadow stretched
// to twice and four times its length: the time must grow in line with the length.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <stdlib.h>

#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/audio/audio_module.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/runtime/engine_modules.h"
#include "engine/storage/key_value_store.h"
#include "game/catalogue/level_settings.h"
#include "game/run/autopilot_session.h"
#include "game/run/gameplay_controller.h"
#include "game/run/level_data.h"
#include "game/run/level_scene.h"
#include "game/session/gameplay_context.h"
#include "game/vehicle/car_factory.h"
#include "bench/run/headless_game.h"

namespace rl {
namespace {

void LevelStart(benchmark::State& state, const std::string& sceneName, int stretch) {
  const bench::DataFolder dir(state);
  if (dir.path().empty()) return;
  int chunks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto app = bench::NewApp(dir);
    app->AddModule(std::make_unique<AudioModule>(AudioOutput::Silent));
    bench::CleanSlate();
    autopilot_session::Prepare(sceneName, "rover", 0);
    const LevelData level = LevelData::Load(sceneName);
    // The level's length is its gold distance: stretched in place for this process only.
    auto* info = const_cast<LevelInfo*>(LevelSettings::Instance().GetLevelInfoById(level.levelId));
    const int32_t shipped = info->GoldCupDistance;
    info->GoldCupDistance = shipped * stretch;
    Scene& scene = app->world().CreateScene(sceneName);
    app->world().SetActiveScene(&scene);
    state.ResumeTiming();

    BuiltLevel built = BuildLevelScene(scene, level, false);
    app->Frame(1.0f / 60.0f);

    state.PauseTiming();
    chunks = static_cast<int>(built.layout.chunks.size());
    info->GoldCupDistance = shipped;
    bench::EndApp(app);
    state.ResumeTiming();
  }
  state.counters["chunks"] = chunks;
}

BENCHMARK_CAPTURE(LevelStart, meadow, "Level_Meadow", 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(LevelStart, meadow_x2, "Level_Meadow", 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(LevelStart, meadow_x4, "Level_Meadow", 4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(LevelStart, dunes, "Level_Dunes", 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(LevelStart, arctic, "Level_Arctic", 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(LevelStart, moon, "Level_Moon", 1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace rl

BENCHMARK_MAIN();
