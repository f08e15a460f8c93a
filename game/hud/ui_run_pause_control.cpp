#include "game/hud/ui_run_pause_control.h"

#include <SDL_keycode.h>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "game/hud/ui_result_window_controller.h"
#include "game/widgets/ui_base_button.h"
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

namespace {
// Presses a window's button as a tap would, if the player could tap it now.
void Press(const GameObject* window, const char* path) {
  if (!window || !window->activeInHierarchy()) return;
  GameObject* go = window->Find(path);
  UIBaseButton* button = go ? go->GetComponent<UIBaseButton>() : nullptr;
  if (button && button->isActiveAndEnabled() && go->activeInHierarchy())
    button->OnPointerClick(PointerEventData{});
}
}  // namespace

void UIRunPauseControl::Enter() {
  switch (GameplayController::State) {
    case GameplayState::Paused:
      // Not while it opens: the window takes no input until it stands.
      if (_pauseWindow && !_pauseWindow->Locked) Press(_pauseWindow->gameObject(), "Panel/ContinueButton");
      break;
    case GameplayState::Finised:
      if (_controller && _controller->_resultWindow)
        Press(_controller->_resultWindow->gameObject(), "Panel/RestartButton");
      break;
    default: break;
  }
}

void UIRunPauseControl::Update() {
  if (Input::BackPressed()) Back();
  if (Input::GetKeyDown(SDLK_RETURN) || Input::GetKeyDown(SDLK_KP_ENTER)) Enter();
}

}  // namespace rl
