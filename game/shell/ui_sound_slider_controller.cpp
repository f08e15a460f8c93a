#include "game/shell/ui_sound_slider_controller.h"

#include "engine/ui/rect_transform.h"  // slider.h needs it complete
#include "engine/ui/slider.h"

namespace rl {

void UISoundSliderController::Start() {
  if (!_slider) return;
  *_valueChanged = _slider->onValueChanged.Subscribe([this](float v) { ChangeValue(v); });
  SoundManager* sound = SoundManager::Instance();
  // If this moves the slider, its event writes the same value back: the key appears the
  // first time the settings screen opens with a slider that did not already show it.
  _slider->SetValue(_soundType == SoundType::Music ? sound->MusicVolume() : sound->SfxVolume());
}

void UISoundSliderController::OnDestroy() { _valueChanged->Unsubscribe(); }

void UISoundSliderController::RemapRefs(const RefRemapper& r) { r(_slider); }

void UISoundSliderController::ChangeValue(float value) {
  SoundManager::Instance()->ChangeVolume(_soundType, value);
}

}  // namespace rl
