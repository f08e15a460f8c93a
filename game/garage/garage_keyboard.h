#pragma once
// Keys in the garage: Left and Right step through the cars, Enter presses the start control,
// Escape closes the settings window or presses the back control. Each key presses its
// on-screen control through the button base, so a key does what a tap would: nothing while
// the control is hidden, a popup is up or a scene load runs.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace rl {

class GarageSettingsWindow;
class UIBaseButton;

class GarageKeyboard : public ComponentT<GarageKeyboard> {
 public:
  void Update() override;
  void RemapRefs(const RefRemapper& r) override;

  // Set in the scene.
  Ref<UIBaseButton> _previousButton;
  Ref<UIBaseButton> _nextButton;
  Ref<UIBaseButton> _startButton;
  Ref<UIBaseButton> _backButton;
  Ref<GarageSettingsWindow> _settings;
  // Shown while any popup is open (the popup layer's dimming tilt).
  Ref<GameObject> _popupTilt;
};

}  // namespace rl
