/*
 * Keeps a number within two limits and mirrors it in the anchors of a fill and a handle. Pointer
 * presses and drags become a 0 to 1 position along the track, then a value, and pass through Set
 * like values from code. Set cleans the value, stores it, moves the visuals and only then raises
 * the event, so listeners see a slider already up to date.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace rl::ui {

float Slider::Sanitize(float v) const {
  // The limits may be set in either order, and std::clamp needs the lower one first.
  const float lo = std::min(min_, max_), hi = std::max(min_, max_);
  if (std::isnan(v)) {
    Log::Warn("Slider on \"{}\": NaN value ignored, using {}", gameObject() ? gameObject()->name() : "?", lo);
    v = lo;
  }
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  v = Sanitize(v);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
  if (std::isnan(v)) return;
  min_ = v;
  Set(value_, true);
  // Set returns early when the value still fits, yet its position has moved: 5 in 0..10 sits at
  // 0.5, but with a minimum of -10 at 0.75.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  if (std::isnan(v)) return;
  max_ = v;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero.
  if (max_ == min_) return 0;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
  if (std::isnan(t)) return;
  SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  if (RectTransform* f = fillRect.get()) {
    f->anchorMin.x = 0;
    f->anchorMax.x = t;
  }
  if (RectTransform* h = handleRect.get()) h->anchorMin.x = h->anchorMax.x = t;
}

void Slider::Awake() { UpdateVisuals(); }

bool Slider::CanTakeInput() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(*gameObject());
}

void Slider::SetFromPointer(Vec2 screen) {
  // The track is the handle's parent, else the fill's parent, else the slider's own rectangle.
  RectTransform* track = nullptr;
  if (handleRect) track = handleRect->parentRect();
  if (!track && fillRect) track = fillRect->parentRect();
  if (!track) track = &RectOf(*gameObject());
  const Rect r = track->rect();
  if (r.w <= 0) return;
  const Vec2 local = track->ScreenToLocalPoint(screen);
  // On a track from x = -100 with width 200, a press at local x = 50 gives 0.75.
  SetNormalizedValue((local.x - r.x) / r.w);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  if (CanTakeInput()) SetFromPointer(e.position);
}

void Slider::OnInitializePotentialDrag(const PointerEventData&) {}

void Slider::OnDrag(const PointerEventData& e) {
  if (CanTakeInput()) SetFromPointer(e.position);
}

void Slider::RemapRefs(const RefRemapper& r) {
  r(fillRect);
  r(handleRect);
}

}  // namespace rl::ui
