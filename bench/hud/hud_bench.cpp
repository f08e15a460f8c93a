// The run HUD at 1280x720 without the level behind it, so the figures are the HUD's own:
//   BM_HudFrameCpu   the HUD's part of a frame on the CPU: layout, the rolling counter, the
//                    fuel blink and filling the draw list
//   BM_HudRaster     the software rasteriser drawing that list (the desktop fallback; phones
//                    draw on the GPU)
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_module.h"
#include "engine/testing/test_runtime.h"
#include "engine/ui/canvas.h"
#include "game/hud/run_hud.h"
#include "game/hud/ui_coin_count_controller.h"
#include "game/run/gameplay_controller.h"
#include "game/session/input_controller.h"

namespace rl {
namespace {

struct Hud {
  std::unique_ptr<TestRuntime> rt = std::make_unique<TestRuntime>();
  GameplayController* controller = nullptr;
};

Hud BuildHud() {
  Hud hud;
  RenderModule::Current()->SetWindowSize(1280, 720);
  Scene& scene = hud.rt->NewScene("Level");
  GameObject* run = hud.rt->world().CreateObject("GameplayController", &scene);
  run->SetActive(false);
  hud.controller = run->AddComponent<GameplayController>();
  run->AddComponent<InputController>();
  BuildRunHud(scene, *hud.controller);
  hud.rt->Frames(2);
  return hud;
}

void BM_HudFrameCpu(benchmark::State& state) {
  Hud hud = BuildHud();
  RenderModule* render = RenderModule::Current();
  int coins = 0;
  for (auto _ : state) {
    hud.controller->_uiCoinCountController->SetCoins(coins += 10);
    hud.rt->Frame();
    render->BuildFrame();
  }
  state.counters["triangles"] = static_cast<double>(render->stats().triangles);
}
BENCHMARK(BM_HudFrameCpu)->Unit(benchmark::kMicrosecond);

void BM_HudRaster(benchmark::State& state) {
  Hud hud = BuildHud();
  RenderModule* render = RenderModule::Current();
  render->BuildFrame();
  for (auto _ : state) render->SubmitFrame();
}
BENCHMARK(BM_HudRaster)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rl

BENCHMARK_MAIN();
