/*
 * Turns a needle on each engine speed report. Set the angles and scale before SetCar, which
 * derives _step from them once.
 */
#include "game/hud/ui_tachometer_controller.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/vehicle/car_controller.h"

namespace rl {

void UITachometerController::RemapRefs(const RefRemapper& r) {
  r(_arrow);
}

void UITachometerController::SetCar(CarController* car) {
  // A range of -240 over 8000 gives -0.03, so 600 puts the needle 18 below _minAngle.
  _step = (_maxAngle - _minAngle) / _maxScaleValue;
  ValueChanged(kIdleRpm);
  if (car) car->OnRpmChanged.Subscribe([this](float v) { ValueChanged(v); });
}

void UITachometerController::ValueChanged(float newValue) {
  if (_arrow) _arrow->transform().SetRotation(_minAngle + _step * newValue);
}

}  // namespace rl
