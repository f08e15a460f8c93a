#include "game/hud/ui_coin_count_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/ui/label.h"

namespace rl {

void UICoinCountController::RemapRefs(const RefRemapper& r) {
  r(_coinLabel);
}

void UICoinCountController::SetCoins(int32_t coins) {
  _targetValue = coins;
  _counterSpeed = std::max(kMinCounterSpeed, coins - _currentValue);
}

void UICoinCountController::Update() {
  if (_currentValue == _targetValue) return;
  // Scaled time: the number stands still while the run is paused.
  float step = Time::deltaTime() * static_cast<float>(_counterSpeed);
  if (step < 1) {
    // Under one coin a frame (fast screens) each step alone would truncate to nothing: the
    // fractions add up until they make a whole coin. A larger step moves as it always has.
    _carry += step;
    step = _carry;
  } else {
    _carry = 0;
  }
  const int32_t before = _currentValue;
  const float next = mathf::MoveTowards(static_cast<float>(_currentValue),
                                        static_cast<float>(_targetValue), step);
  _currentValue = static_cast<int32_t>(next);
  if (_carry > 0) _carry = std::max(0.0f, _carry - std::fabs(static_cast<float>(_currentValue - before)));
  if (_coinLabel) _coinLabel->text = std::to_string(_currentValue);
}

}  // namespace rl
