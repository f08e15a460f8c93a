#pragma once
// The fuel bar: the slider's maximum is the car's tank, its value the fuel left.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rl {

class CarController;
namespace ui {
class Slider;
}

class UIFuelLevelController : public ComponentT<UIFuelLevelController> {
 public:
  void SetCar(CarController* car);
  void ValueChanged(float newValue);
  void MaxValueChanged(float newValue);

  void RemapRefs(const RefRemapper& r) override;

  Ref<ui::Slider> _slider;

 private:
  // The fuel last reported. A slider clamps its value to its range, and the car reports a
  // new tank's fuel before the tank's size; the bar re-reads this after every size change so
  // a fill above the old size is not lost.
  float _fuel = 0;
};

}  // namespace rl
