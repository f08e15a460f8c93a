/*
 * Scrolls by changing the content's anchoredPosition. Drag handlers place the content from the
 * finger, while LateUpdate coasts or pulls it back once the drag ends, samples the velocity during
 * a drag and reports movement. Both rely on ComputeBounds, which measures content and viewport in
 * the viewport's space, and on CalculateOffset, which gives the correction back into range. Their
 * moves go through SetContentPosition, which keeps a locked axis in place.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace rl::ui {
namespace {

float Axis(const Vec2& v, int a) { return a == 0 ? v.x : v.y; }
float& Axis(Vec2& v, int a) { return a == 0 ? v.x : v.y; }

// How far a finger pulling content past its end really moves it: less and less the further
// it goes, never more than one view size.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // The sign of the pull is kept. A pull of 100 in a view of 100 moves the content (1 - 1 / 1.55)
  // * 100, about 35.
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped approach of `target` (the elastic pull back).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float ex = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * ex;
  float out = target + (change + temp) * ex;
  // The step went past the target, or there was no distance to cover: land on it and stop, so the
  // pull back does not swing to the other side.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace

// With no viewport set, RectOf adds a rectangle to this object if it lacks one, so the reference
// is valid even from a const call.
RectTransform& ScrollView::viewRect() const {
  if (RectTransform* v = viewport.get()) return *v;
  return RectOf(*gameObject());
}

void ScrollView::Awake() {
  RectTransform& view = viewRect();
  if (clipContent && !view.GetComponent<RectMask>()) view.gameObject()->AddComponent<RectMask>();
}

ScrollView::Bounds ScrollView::ComputeBounds() const {
  Bounds b;
  const RectTransform& view = viewRect();
  const Rect vr = view.rect();
  b.viewMin = vr.min();
  b.viewMax = vr.max();
  RectTransform* c = content.get();
  if (!c) {
    b.contentMin = b.viewMin;
    b.contentMax = b.viewMax;
    return b;
  }
  // Content corners in the viewport's space.
  const Affine2 toView = view.LocalToScreen().Inverse() * c->LocalToScreen();
  const Rect cr = c->rect();
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  // Starts inside out, so the first corner replaces both limits.
  Vec2 hi{-lo.x, -lo.y};
  for (Vec2 p : {cr.min(), cr.max(), Vec2{cr.x, cr.y + cr.h}, Vec2{cr.x + cr.w, cr.y}}) {
    const Vec2 q = toView.Apply(p);
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
  // Content smaller than the view behaves as if it were exactly the view's size, placed by its
  // pivot, so it cannot wander inside the view.
  for (int a = 0; a < 2; ++a) {
    // Content 100 wide in a view of 300 has an excess of 200: pivot 0 adds it all on the right,
    // pivot 0.5 adds 100 on each side.
    const float excess = (Axis(b.viewMax, a) - Axis(b.viewMin, a)) - (Axis(hi, a) - Axis(lo, a));
    if (excess > 0) {
      const float p = Axis(c->pivot, a);
      Axis(lo, a) -= excess * p;
      Axis(hi, a) += excess * (1 - p);
    }
  }
  b.contentMin = lo;
  b.contentMax = hi;
  return b;
}

// The correction that would close a gap at either end if the content moved by `delta` first; zero
// on locked axes and for unrestricted movement. If the content's left edge would stand 20 inside
// the view's left edge, x is -20. Gaps up to 0.001 are ignored, so rounding does not count as
// overscroll.
Vec2 ScrollView::CalculateOffset(Vec2 delta) const {
  Vec2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  const Bounds b = ComputeBounds();
  for (int a = 0; a < 2; ++a) {
    if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
    const float lo = Axis(b.contentMin, a) + Axis(delta, a);
    const float hi = Axis(b.contentMax, a) + Axis(delta, a);
    if (lo > Axis(b.viewMin, a) + 0.001f)
      Axis(offset, a) = Axis(b.viewMin, a) - lo;
    else if (hi < Axis(b.viewMax, a) - 0.001f)
      Axis(offset, a) = Axis(b.viewMax, a) - hi;
  }
  return offset;
}

Vec2 ScrollView::overscroll() const { return CalculateOffset({}) * -1.0f; }

Vec2 ScrollView::normalizedPosition() const {
  const Bounds b = ComputeBounds();
  Vec2 out;
  for (int a = 0; a < 2; ++a) {
    // Content 500 wide in a view of 300 hides 200; with its left end 50 left of the view's, the
    // position is 50 / 200 = 0.25.
    const float hidden = (Axis(b.contentMax, a) - Axis(b.contentMin, a)) - (Axis(b.viewMax, a) - Axis(b.viewMin, a));
    if (hidden <= 0.0001f)
      Axis(out, a) = 0;
    else
      Axis(out, a) = (Axis(b.viewMin, a) - Axis(b.contentMin, a)) / hidden;
  }
  return out;
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  RebuildLayout(*c->gameObject());  // a row that just got its cards must know its width
  const Bounds b = ComputeBounds();
  Vec2 pos = c->anchoredPosition;
  for (int a = 0; a < 2; ++a) {
    const float v = Axis(p, a);
    // NaN marks an axis to leave alone, which is how the single-axis setters work.
    if (std::isnan(v)) continue;
    const float hidden = (Axis(b.contentMax, a) - Axis(b.contentMin, a)) - (Axis(b.viewMax, a) - Axis(b.viewMin, a));
    // The inverse of normalizedPosition: 0.25 with 200 hidden wants the content's start 50 before
    // the view's. Values outside 0 to 1 are not clamped here and place the content past its ends.
    const float wantMin = Axis(b.viewMin, a) - v * std::max(hidden, 0.0f);
    Axis(pos, a) += wantMin - Axis(b.contentMin, a);
  }
  SetContentPosition(pos);
}

void ScrollView::SetHorizontalNormalizedPosition(float x) {
  SetNormalizedPosition({x, std::numeric_limits<float>::quiet_NaN()});
}

void ScrollView::SetVerticalNormalizedPosition(float y) {
  SetNormalizedPosition({std::numeric_limits<float>::quiet_NaN(), y});
}

void ScrollView::SetContentPosition(Vec2 anchored) {
  RectTransform* c = content.get();
  if (!c) return;
  if (!horizontal) anchored.x = c->anchoredPosition.x;
  if (!vertical) anchored.y = c->anchoredPosition.y;
  c->anchoredPosition = anchored;
}

Vec2 ScrollView::PointerInView(Vec2 screen) const { return viewRect().ScreenToLocalPoint(screen); }

void ScrollView::OnInitializePotentialDrag(const PointerEventData&) { velocity_ = {}; }

void ScrollView::OnBeginDrag(const PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  // Both starting points are kept so that OnDrag works from the total finger travel; adding up
  // steps would let the rubber resistance accumulate.
  pointer_start_ = PointerInView(e.position);
  content_start_ = content->anchoredPosition;
  dragging_ = true;
}

void ScrollView::OnDrag(const PointerEventData& e) {
  if (!dragging_ || !isActiveAndEnabled() || !content) return;
  const Vec2 delta = PointerInView(e.position) - pointer_start_;
  Vec2 pos = content_start_ + delta;
  // Measured from where the content is now to where the finger wants it, as the bounds still
  // describe the current position.
  const Vec2 offset = CalculateOffset(pos - content->anchoredPosition);
  pos += offset;
  // The offset has already put the content back at its end; this returns part of the pull. For a
  // pull of 100 past the end in a view of 300, about 46 of it shows.
  if (movementType == MovementType::Elastic) {
    const Bounds b = ComputeBounds();
    for (int a = 0; a < 2; ++a)
      if (Axis(offset, a) != 0)
        Axis(pos, a) -= RubberDelta(Axis(offset, a), Axis(b.viewMax, a) - Axis(b.viewMin, a));
  }
  SetContentPosition(pos);
}

void ScrollView::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = {};
  has_prev_ = false;
}

void ScrollView::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  const float dt = Time::unscaledDeltaTime();
  // The steps below divide by dt or scale with it, so a frame of zero length skips them but can
  // still report a move.
  if (dt > 0) {
    const Vec2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
      Vec2 pos = c->anchoredPosition;
      for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical)) {
          Axis(velocity_, a) = 0;
          continue;
        }
        if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
          float speed = Axis(velocity_, a);
          // The target is the current position plus the correction, that is, the nearest allowed
          // place.
          Axis(pos, a) = SmoothDamp(Axis(pos, a), Axis(pos, a) + Axis(offset, a), speed, elasticity, dt);
          if (std::abs(speed) < 1) speed = 0;
          Axis(velocity_, a) = speed;
        } else if (inertia) {
          // The power makes the slowdown independent of frame rate: at 0.135, half a second keeps
          // about 0.37 of the speed.
          Axis(velocity_, a) *= std::pow(decelerationRate, dt);
          if (std::abs(Axis(velocity_, a)) < 1) Axis(velocity_, a) = 0;
          Axis(pos, a) += Axis(velocity_, a) * dt;
        } else {
          Axis(velocity_, a) = 0;
        }
      }
      // Corrects the new position rather than the old one, so a coasting view stops at its end
      // within the same frame.
      if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition);
      SetContentPosition(pos);
    }
    if (dragging_ && inertia) {
      // prev_position_ is still last frame's here, so it must not be updated before this. The
      // blend smooths uneven finger motion: a frame of 0.02 s takes 20% of the new speed.
      const Vec2 now = (c->anchoredPosition - prev_position_) / dt;
      velocity_ = Vec2::Lerp(velocity_, now, std::min(1.0f, dt * 10));
    }
  }
  if (!has_prev_ || c->anchoredPosition != prev_position_) {
    // The first look only records the position. OnDisable clears has_prev_, so a view that comes
    // back does not report a move made while it was hidden.
    const bool first = !has_prev_;
    has_prev_ = true;
    prev_position_ = c->anchoredPosition;
    if (!first) onValueChanged.Invoke(normalizedPosition());
  }
}

void ScrollView::RemapRefs(const RefRemapper& r) {
  r(content);
  r(viewport);
}

}  // namespace rl::ui
