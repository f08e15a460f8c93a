#pragma once
// The fuel bar's colour: green when full, yellow at half, red when nearly dry, and blinking
// (bar and jerrycan together) below a fifth of the tank so the player notices without
// looking at the corner.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace rl {

namespace ui {
class Graphic;
class Slider;
}  // namespace ui

class UIFuelBarLook : public ComponentT<UIFuelBarLook> {
 public:
  void Update() override;
  void RemapRefs(const RefRemapper& r) override;

  // Colour of the bar at a fill of t (0..1), before blinking.
  static Color FillColor(float t);

  Ref<ui::Slider> _slider;
  Ref<ui::Graphic> _fill;
  Ref<ui::Graphic> _icon;
  float _blinkBelow = 0.2f;
  float _blinkRate = 2.5f;  // blinks per second
};

}  // namespace rl
