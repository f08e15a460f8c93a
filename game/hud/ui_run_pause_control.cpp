#include "game/hud/ui_run_pause_control.h"

#include "engine/input/input.h"
#include "game/hud/ui_pause_window_controller.h"
#include "game/run/gameplay_controller.h"
#include "game/shell/scene_loader.h"

namespace rl {

void UIRunPauseControl::RemapRefs(const RefRemapper& r) {
  r(_controller);
  r(_pauseWindow);
}

void UIRunPauseControl::RequestPause() {
  if (!_controller || GameplayController::State != GameplayState::Play) return;
  _controller->Pause();
}

void UIRunPauseControl::Back() {
  // While a scene load runs, Back is as inert as every button: after Restart it would
  // continue the run being left, which could then end and be paid a second time.
  if (SceneLoader::Exists() && SceneLoader::Instance()->InProgress()) return;
  switch (GameplayController::State) {
    case GameplayState::Play: RequestPause(); break;
    case GameplayState::Paused:
      if (_pauseWindow) _pauseWindow->Continue();
      break;
    default: break;
  }
}

void UIRunPauseControl::Update() {
  if (Input::BackPressed()) Back();
}

}  // namespace rl
