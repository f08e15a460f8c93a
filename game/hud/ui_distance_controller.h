#pragma once
// The distance driven, in whole metres: "123m".
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rl {

class CarController;
namespace ui {
class Label;
}

class UIDistanceController : public ComponentT<UIDistanceController> {
 public:
  void SetCar(CarController* car);
  void ValueChanged(int32_t distance);

  void RemapRefs(const RefRemapper& r) override;

  Ref<ui::Label> _distanceLabel;
};

}  // namespace rl
