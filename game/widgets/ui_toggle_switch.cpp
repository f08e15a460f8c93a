/*
 * Builds the switch from a track image and a child knob, and keeps its look in step with its
 * state: each change goes through SetOn, which recolours the track and moves the knob at once.
 */
#include "game/widgets/ui_toggle_switch.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "game/widgets/widget_style.h"

namespace rl {

namespace {
constexpr Vec2 kSize{150, 76};
constexpr float kKnob = 60;
// Knob centre's distance from the middle: (150 - 60) / 2 - 8 = 37, which leaves a gap of 8 between
// knob and track end.
constexpr float kKnobTravel = (kSize.x - kKnob) / 2 - 8;
}  // namespace

UIToggleSwitch& UIToggleSwitch::Build(GameObject& parent, const std::string& name, Vec2 position) {
  using style::Palette;
  GameObject& go = ui::CreateUiObject(parent, name, {0.5f, 0.5f}, position, kSize);
  auto* track = go.AddComponent<ui::Image>();
  track->shape = ui::ImageShape::RoundedRect;
  // Half the height, 38, rounds the ends into full half circles.
  track->cornerRadius = kSize.y / 2;
  track->outlineWidth = 3;
  track->outlineColor = Palette::NavyRim;
  go.AddComponent<ui::Button>()->targetGraphic = track;

  GameObject& knobGo = ui::CreateUiObject(go, "Knob", {0.5f, 0.5f}, {0, 0}, {kKnob, kKnob});
  style::Knob(knobGo);

  auto* toggle = go.AddComponent<UIToggleSwitch>();
  toggle->_track = track;
  toggle->_knob = &ui::RectOf(knobGo);
  // Called after both references are set, since SetOn skips a missing part and the knob would stay
  // in the middle.
  toggle->SetOn(false);
  return *toggle;
}

void UIToggleSwitch::SetOn(bool on) {
  _isOn = on;
  if (ui::Image* track = _track) {
    track->gradient = on;
    track->gradientTop = style::Palette::OrangeTop;
    track->gradientBottom = style::Palette::OrangeBottom;
    track->color = on ? Color::White() : style::Palette::Night;
  }
  if (ui::RectTransform* knob = _knob) knob->anchoredPosition.x = on ? kKnobTravel : -kKnobTravel;
}

void UIToggleSwitch::OnClick(const PointerEventData&) {
  SetOn(!_isOn);
  // The state has already changed here, so a subscriber that reads isOn() gets the new value.
  OnChanged.Invoke(_isOn);
}

void UIToggleSwitch::RemapRefs(const RefRemapper& r) {
  r(_track);
  r(_knob);
}

}  // namespace rl
