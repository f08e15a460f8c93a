#pragma once
// Touches on the lower part of the screen become one shared throttle in [-1, 1]: the right
// half is gas, the left half (the centre column included) is the brake. The car reads
// `Horizontal` every physics step; the pedal widgets only show what is held.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace rl {

// A pedal on the HUD: pressed or idle, shown by switching between two pictures.
class PedalController : public ComponentT<PedalController> {
 public:
  void SetPressed(bool value);
  bool pressed() const { return _value; }

  void RemapRefs(const RefRemapper& r) override {
    r(_image);
    r(_idle);
    r(_pressed);
  }

  bool _value = false;
  Ref<GameObject> _image;    // the widget's picture holder
  Ref<GameObject> _idle;     // shown while released
  Ref<GameObject> _pressed;  // shown while held
};

class InputController : public ComponentT<InputController> {
 public:
  static inline float Horizontal = 0;
  static inline float Vertical = 0;
  // Units per second at which the throttle moves toward a held pedal; the car sets it from
  // its installed engine.
  static inline float Sensivity = 3;

  static void SetSensivity(float sensivity) { Sensivity = sensivity; }

  // Hold a pedal until the next frame's touch scan recomputes it.
  void SetGas(bool state) { _isGas = state; }
  void SetBreak(bool state) { _isBreak = state; }

  void Start() override;
  void Update() override;
  void RemapRefs(const RefRemapper& r) override {
    r(_gasPedal);
    r(_breakPedal);
  }

  bool NoGravity = false;
  float Gravity = 3;  // units per second back toward 0 with no pedal held
  Ref<PedalController> _gasPedal;
  Ref<PedalController> _breakPedal;
  float _pedalsHeightRatio = 0.8f;
  int32_t _screenCenter = 0;
  int32_t _pedalTopBorder = 0;
  bool _isGas = false;
  bool _isBreak = false;

 private:
  // The pedal zones from the current screen size.
  void MeasureScreen();
  int32_t _measuredWidth = 0;
  int32_t _measuredHeight = 0;
};

}  // namespace rl
