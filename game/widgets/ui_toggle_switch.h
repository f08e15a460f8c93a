#pragma once
// An on/off switch for a setting: a rounded track that lights orange when on, with a white
// knob that slides to the lit end. A click (or a tap anywhere on it) flips it, with the
// game's click sound, and tells OnChanged; SetOn shows a value without telling anyone.
#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/widgets/ui_base_button.h"

namespace rl {

class GameObject;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui

class UIToggleSwitch : public ComponentT<UIToggleSwitch, UIBaseButton> {
 public:
  // A switch of the settings' size (150 x 76) under `parent`, at `position` from its centre.
  static UIToggleSwitch& Build(GameObject& parent, const std::string& name, Vec2 position);

  bool isOn() const { return _isOn; }
  void SetOn(bool on);

  Event<bool> OnChanged;

  void RemapRefs(const RefRemapper& r) override;

  Ref<ui::Image> _track;
  Ref<ui::RectTransform> _knob;

 protected:
  void OnClick(const PointerEventData&) override;

 private:
  bool _isOn = false;
};

}  // namespace rl
