/*
 * Wires the developer tools to scene loading. InstallDiagnostics subscribes to scene loads, and a
 * load that finds no diagnostics object creates one. From then on its FrameMeterSwitch compares
 * the wanted mode with the meter on screen each frame and rebuilds the meter when they differ.
 */
#include "game/shell/diagnostics.h"

#include <SDL_keycode.h>

#include <utility>

#include "engine/app/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/shell/fps.h"
#include "game/shell/frames_per_second.h"
#include "game/shell/screen_shot_maker.h"

namespace rl {

namespace {

constexpr const char* kDiagnosticsObject = "Diagnostics";
constexpr const char* kMeterObject = "FrameMeter";

bool reset_requested = false;

FrameMeterMode Next(FrameMeterMode m) {
  switch (m) {
    case FrameMeterMode::None: return FrameMeterMode::Fps;
    case FrameMeterMode::Fps: return FrameMeterMode::FramesPerSecond;
    case FrameMeterMode::FramesPerSecond: return FrameMeterMode::None;
  }
  return FrameMeterMode::None;
}

void EnsureDiagnostics(FrameMeterMode initial) {
  World& world = World::Get();
  // Only the persistent scene is searched, so the object must move there or each load would add
  // another. The early return also keeps a mode picked with F3, since initial applies only at
  // creation.
  for (const auto& go : world.PersistentScene().roots())
    if (go->name() == kDiagnosticsObject) return;
  GameObject* go = world.CreateObject(kDiagnosticsObject);
  go->AddComponent<ScreenShotMaker>();  // moves its object to the persistent scene
  go->AddComponent<FrameMeterSwitch>()->mode = initial;
}

}  // namespace

void FrameMeterSwitch::Update() {
  if (Input::GetKeyDown(SDLK_F3)) mode = Next(mode);
  Sync();
}

void FrameMeterSwitch::Sync() {
  // The meters belong to their scene: a scene load takes the old one away with its scene.
  if (meter_ && shown_ == mode) return;
  World& world = World::Get();
  if (meter_) world.Destroy(meter_.get());
  meter_.reset();
  shown_ = mode;
  // With no active scene meter_ stays null, so the early return above is not taken and the next
  // frame tries again.
  if (mode == FrameMeterMode::None || !world.ActiveScene()) return;
  GameObject* go = world.CreateObject(kMeterObject, world.ActiveScene());
  if (mode == FrameMeterMode::Fps)
    go->AddComponent<FPS>();
  else
    go->AddComponent<FramesPerSecond>();
  meter_ = go;
}

void InstallDiagnostics(SceneManager& scenes, const DiagnosticsOptions& options) {
  reset_requested = options.resetStore;
  const FrameMeterMode initial = options.showFrameMeter ? FrameMeterMode::Fps : FrameMeterMode::None;
  scenes.sceneLoaded.Subscribe([initial](Scene*, LoadSceneMode) { EnsureDiagnostics(initial); });
}

// Reading clears the flag, so a second call returns false.
bool TakeResetRequest() { return std::exchange(reset_requested, false); }

}  // namespace rl
