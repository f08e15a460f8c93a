#pragma once
// The rev counter's needle: a turn proportional to the engine speed, from _minAngle at 0 to
// _maxAngle at _maxScaleValue, unclamped on purpose so a screaming engine shows past the end.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rl {

class CarController;
namespace ui {
class RectTransform;
}

class UITachometerController : public ComponentT<UITachometerController> {
 public:
  void SetCar(CarController* car);
  void ValueChanged(float newValue);

  void RemapRefs(const RefRemapper& r) override;

  float _step = 0;
  float _minAngle = 0;
  float _maxAngle = 0;
  float _maxScaleValue = 8000;
  Ref<ui::RectTransform> _arrow;

  // Where the needle rests before the car reports anything.
  static constexpr float kIdleRpm = 600;
};

}  // namespace rl
