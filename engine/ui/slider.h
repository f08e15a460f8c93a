#pragma once
// A value between minValue and maxValue shown as a fill and an optional handle, left to
// right. A press on the slider jumps the value to the finger, a drag follows it.
// onValueChanged is raised once for every change of the value, never for a set that changes
// nothing (setting the same value, or one that clamps/rounds to the current one).
//
// The fill rectangle's right anchor and the handle's anchors are moved to the value; both are
// laid out inside `fillRect`'s parent / `handleRect`'s parent, so those parents mark the
// track. Without a handle, presses use the slider's own rectangle as the track.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/event_interfaces.h"

namespace rl::ui {

class RectTransform;

class Slider : public ComponentT<Slider>,
               public IPointerDownHandler,
               public IInitializePotentialDragHandler,
               public IDragHandler {
 public:
  Event<float> onValueChanged;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  bool interactable = true;
  bool wholeNumbers = false;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // Range setters keep the value inside the range (raising the event when that moves it).
  void SetMinValue(float v);
  void SetMaxValue(float v);
  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  // Places the fill and the handle for the current value.
  void UpdateVisuals();

  void Awake() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnInitializePotentialDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void RemapRefs(const RefRemapper& r) override;

 private:
  float Sanitize(float v) const;
  void Set(float v, bool notify);
  void SetFromPointer(Vec2 screen);
  bool CanTakeInput() const;

  float min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace rl::ui
