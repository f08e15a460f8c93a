#include "game/hud/ui_fuel_level_controller.h"

#include "engine/ui/rect_transform.h"  // the slider header needs it complete
#include "engine/ui/slider.h"
#include "game/vehicle/car_controller.h"

namespace rl {

void UIFuelLevelController::RemapRefs(const RefRemapper& r) {
  r(_slider);
}

void UIFuelLevelController::SetCar(CarController* car) {
  if (!car) return;
  _fuel = car->FuelLevel();
  if (_slider) {
    _slider->SetMaxValue(car->MaxFuel());
    _slider->SetValue(_fuel);
  }
  // The car and the HUD leave with the same scene, so these are never unsubscribed.
  car->OnFuelChanged.Subscribe([this](float v) { ValueChanged(v); });
  car->OnMaxFuelChanged.Subscribe([this](float v) { MaxValueChanged(v); });
}

void UIFuelLevelController::ValueChanged(float newValue) {
  _fuel = newValue;
  if (_slider) _slider->SetValue(newValue);
}

void UIFuelLevelController::MaxValueChanged(float newValue) {
  if (!_slider) return;
  _slider->SetMaxValue(newValue);
  _slider->SetValue(_fuel);
}

}  // namespace rl
