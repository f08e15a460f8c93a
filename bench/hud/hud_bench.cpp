// The run HUD at 1280x720 without the level behind it, so the figures are the HUD's own:
//   BM_HudFrameCpu   the HUD's part of a frame on the CPU: layout, the rolling counter, the
//                    fuel blink and filling the draw list
//   BM_HudRaster     the software rasteriser drawing that list (the desktop fallback; phones
//                    draw on the GPU)
// and whole frames of the two screens a player spends the most time on, the same way
// (update, physics, layout, the draw list), so they can be held against each other:
//   BM_RunFrameCpu     a frame of a run on the first level, the autopilot driving the rover
//   BM_GarageFrameCpu  a frame of the garage, the showcase car on its platform; the garage is
//                      expected to cost no more than a run
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_module.h"
#include "engine/testing/test_runtime.h"
#include "engine/ui/canvas.h"
#include "game/garage/garage_scene.h"
#include "game/hud/run_hud.h"
#include "game/hud/ui_coin_count_controller.h"
#include "game/catalogue/cars_settings.h"
#include "game/catalogue/level_settings.h"
#include "game/run/autopilot_session.h"
#include "game/run/gameplay_controller.h"
#include "game/run/level_scene.h"
#include "game/scenes/game_scenes.h"
#include "game/session/gameplay_context.h"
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

void BM_RunFrameCpu(benchmark::State& state) {
  InstallGameHooks();
  auto rt = std::make_unique<TestRuntime>();
  RenderModule* render = RenderModule::Current();
  render->SetWindowSize(1280, 720);
  GameplayContext::Forget();
  const std::string level = LevelSettings::Instance().LevelsInfo.front().SceneName;
  autopilot_session::Prepare(level, CarsSettings::Instance().CarsInfos.front().Id, 0);
  Scene& scene = rt->NewScene(level);
  GameplayController* run = BuildLevelScene(scene, LevelData::Load(level), true).controller;
  autopilot_session::Attach(*run);
  rt->Frames(120);  // under way
  for (auto _ : state) {
    rt->Frame();
    render->BuildFrame();
  }
  state.counters["triangles"] = static_cast<double>(render->stats().triangles);
  rt.reset();
  GameplayController::State = GameplayState::Menu;
}
BENCHMARK(BM_RunFrameCpu)->Unit(benchmark::kMicrosecond);

void BM_GarageFrameCpu(benchmark::State& state) {
  InstallGameHooks();
  auto rt = std::make_unique<TestRuntime>();
  RenderModule* render = RenderModule::Current();
  render->SetWindowSize(1280, 720);
  GameplayContext::Forget();
  rt->scenes().Register("GarageMenu", BuildGarageMenu);
  rt->scenes().LoadSceneNow("GarageMenu");
  rt->Frames(120);  // the car settled on its platform
  for (auto _ : state) {
    rt->Frame();
    render->BuildFrame();
  }
  state.counters["triangles"] = static_cast<double>(render->stats().triangles);
}
BENCHMARK(BM_GarageFrameCpu)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rl

BENCHMARK_MAIN();
