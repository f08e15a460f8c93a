#include "game/hud/ui_coin_count_controller.h"

#include <algorithm>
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
  const float next = mathf::MoveTowards(static_cast<float>(_currentValue),
                                        static_cast<float>(_targetValue),
                                        Time::deltaTime() * static_cast<float>(_counterSpeed));
  _currentValue = static_cast<int32_t>(next);
  if (_coinLabel) _coinLabel->text = std::to_string(_currentValue);
}

}  // namespace rl
