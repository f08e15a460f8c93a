// A whole autopilot run of a level, simulated headless with no renderer, as the command line's
// --autopilot runs it. Reported as simulated seconds per wall second ("sim_s_per_s"); the
// target is at least 500, so a balance table of 32 runs takes seconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <stdlib.h>

#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/app/scene_manager.h"
#include "engine/audio/audio_module.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/runtime/engine_modules.h"
#include "engine/storage/key_value_store.h"
#include "game/run/autopilot_session.h"
#include "game/session/gameplay_context.h"
#include "game/run/gameplay_controller.h"
#include "game/run/level_scene.h"
#include "game/vehicle/car_factory.h"
#include "bench/run/headless_game.h"
#include "game/vehicle/car_controller.h"

namespace rl {
namespace {

// Each iteration plays one complete run in an application of its own; building and tearing down
// happen with the clock paused, so only the frame loop is timed.
void AutopilotRun(benchmark::State& state, const std::string& sceneName, const std::string& carId,
                  int upgrades) {
  const bench::DataFolder dir(state);
  // DataFolder has already marked the benchmark as skipped with an error, so leaving before the
  // loop is enough.
  if (dir.path().empty()) return;
  double simulated = 0;
  int64_t frames = 0;
  int32_t distance = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto app = bench::NewApp(dir);
    app->AddModule(std::make_unique<AudioModule>(AudioOutput::Silent));  // as the headless game
    // Comes before Prepare because it clears the gameplay context and would wipe anything Prepare
    // had put there.
    bench::CleanSlate();
    autopilot_session::Prepare(sceneName, carId, upgrades);
    Scene& scene = app->world().CreateScene(sceneName);
    app->world().SetActiveScene(&scene);
    GameplayController* run = BuildLevelScene(scene, LevelData::Load(sceneName), false).controller;
    autopilot_session::Attach(*run);
    const double start = Time::time();
    state.ResumeTiming();

    // A run that never gets a result stops after 600 simulated seconds, about 36,000 frames at
    // 1/60 s.
    while (!run->result() && Time::time() - start < 600) {
      app->Frame(1.0f / 60.0f);
      ++frames;
    }

    state.PauseTiming();
    simulated += Time::time() - start;
    // Read before EndApp destroys the application; it is overwritten each time, so the counter
    // shows the last run's distance, or 0 without a car.
    distance = run->car() ? run->car()->Distance() : 0;
    bench::EndApp(app);
    state.ResumeTiming();
  }
  // kIsRate divides the total by the timed seconds, which UseRealTime makes wall time: 90
  // simulated seconds in 0.15 s give 600.
  state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["distance_m"] = distance;
}

BENCHMARK_CAPTURE(AutopilotRun, meadow_rover_stock, "Level_Meadow", "rover", 0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(AutopilotRun, meadow_rover_upgraded, "Level_Meadow", "rover", 4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(AutopilotRun, moon_buggy_upgraded, "Level_Moon", "buggy", 4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace rl

BENCHMARK_MAIN();
