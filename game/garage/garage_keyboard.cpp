/*
 * Polls the keyboard each update and turns keys into clicks on the garage's buttons, with the open
 * settings window taking over first.
 */
#include "game/garage/garage_keyboard.h"

#include <SDL_keycode.h>

#include "engine/input/input.h"
#include "game/garage/garage_settings_window.h"
#include "game/widgets/ui_base_button.h"

namespace rl {

namespace {
// Only a control the player could tap: shown, on a screen that is shown.
void Press(UIBaseButton* button) {
  if (button && button->isActiveAndEnabled() && button->gameObject()->activeInHierarchy())
    button->OnPointerClick(PointerEventData{});
}
}  // namespace

void GarageKeyboard::Update() {
  // The early return also keeps the arrows and Enter from changing cars or starting behind the
  // open window.
  if (_settings && _settings->isOpen()) {
    if (Input::BackPressed()) _settings->Close();
    return;
  }
  if (_popupTilt && _popupTilt->activeInHierarchy()) return;
  if (Input::GetKeyDown(SDLK_LEFT)) Press(_previousButton);
  if (Input::GetKeyDown(SDLK_RIGHT)) Press(_nextButton);
  if (Input::GetKeyDown(SDLK_RETURN) || Input::GetKeyDown(SDLK_KP_ENTER)) Press(_startButton);
  if (Input::BackPressed()) Press(_backButton);
}

// A Ref field added to the class needs a line here too.
void GarageKeyboard::RemapRefs(const RefRemapper& r) {
  r(_previousButton);
  r(_nextButton);
  r(_startButton);
  r(_backButton);
  r(_settings);
  r(_popupTilt);
}

}  // namespace rl
