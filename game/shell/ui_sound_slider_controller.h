#pragma once
// Binds a settings slider to one of the two stored volumes.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/shell/sound_manager.h"

namespace rl {

namespace ui {
class Slider;
}

class UISoundSliderController : public ComponentT<UISoundSliderController> {
 public:
  void Start() override;
  void OnDestroy() override;
  void RemapRefs(const RefRemapper& r) override;

  void ChangeValue(float value);

  Ref<ui::Slider> _slider;
  SoundType _soundType = SoundType::Music;

 private:
  Transient<EventToken> _valueChanged;
};

}  // namespace rl
