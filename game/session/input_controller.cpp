/*
 * Scans the frame's touches into two pedal flags, then moves the shared throttle toward -1, 0 or 1
 * by a step scaled with the frame time. The flags are rebuilt from nothing on each frame of play,
 * and outside Play they and the throttle are held at zero. The pedal zones depend on the screen
 * size, measured at the start and again when it changes.
 */
#include "game/session/input_controller.h"

#include "engine/app/platform.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/session/run_state.h"

namespace rl {

void PedalController::SetPressed(bool value) {
  // The pictures are switched only on a change, so they have to start out matching `_value`.
  if (value == _value) return;
  _value = value;
  if (_pressed) _pressed->SetActive(value);
  if (_idle) _idle->SetActive(!value);
}

void InputController::MeasureScreen() {
  _measuredWidth = Platform::ScreenWidth();
  _measuredHeight = Platform::ScreenHeight();
  _screenCenter = _measuredWidth / 2;
  // With a ratio of 0.8 a screen 1000 high gives 800: touches with y below 800 count.
  _pedalTopBorder = static_cast<int32_t>(_pedalsHeightRatio * static_cast<float>(_measuredHeight));
}

void InputController::Start() {
  MeasureScreen();
  Log::Info("Input controller initialized with screen center={} and top border={}", _screenCenter,
            _pedalTopBorder);
}

void InputController::Update() {
  if (RunState::State != GameplayState::Play) {
    _isGas = false;
    _isBreak = false;
    Horizontal = 0;
    return;
  }

  // A window resized during the run moves the pedals with it.
  if (Platform::ScreenWidth() != _measuredWidth || Platform::ScreenHeight() != _measuredHeight)
    MeasureScreen();
  _isGas = false;
  _isBreak = false;
  for (const Touch& touch : Input::touches()) {
    if (touch.position.y >= static_cast<float>(_pedalTopBorder)) continue;
    if (touch.position.x > static_cast<float>(_screenCenter))
      _isGas = true;
    else
      _isBreak = true;
  }
  if (_gasPedal) _gasPedal->SetPressed(_isGas);
  if (_breakPedal) _breakPedal->SetPressed(_isBreak);

  const float dt = Time::deltaTime();
  // The brake is tested first, so it wins when both halves are touched. At a Sensivity of 3 and a
  // dt of 0.02 the throttle moves 0.06 a frame, about a third of a second from 0 to full.
  if (_isBreak) {
    // Braking while the gas was up cuts the drive at once rather than winding it down.
    if (Horizontal > 0) Horizontal = 0;
    Horizontal = mathf::MoveTowards(Horizontal, -1.0f, Sensivity * dt);
  } else if (_isGas) {
    if (Horizontal < 0) Horizontal = 0;
    Horizontal = mathf::MoveTowards(Horizontal, 1.0f, Sensivity * dt);
  } else {
    Horizontal = mathf::MoveTowards(Horizontal, 0.0f, Gravity * dt);
  }
}

}  // namespace rl
