/*
 * Turns anchors, pivot, anchoredPosition and sizeDelta into rectangles and into maps to the
 * screen. Sizes and maps are resolved by climbing the parents until a canvas on the object itself
 * or a missing parent rectangle ends the climb, so they follow field changes at once. Only the
 * links to parent and canvases are cached. SizeIn, RectOfSize and PivotPositionIn hold the
 * arithmetic for one level, shared by these climbs and by passes that already know the parent's
 * rectangle.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/app/platform.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace rl::ui {
namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

// The links hold until the structure version moves on, so adding, removing or reparenting that
// bypassed the version would leave stale pointers here.
const RectTransform::Links& RectTransform::Linked() const {
  const uint64_t now = GameObject::StructureVersion();
  if (links_.version == now) return links_;
  links_.own = nullptr;
  links_.parent = nullptr;
  links_.root = nullptr;
  if (GameObject* go = gameObject()) {
    links_.own = go->GetComponent<Canvas>();
    if (GameObject* p = go->parent()) links_.parent = p->GetComponent<RectTransform>();
    // No early exit: a later hit overwrites an earlier one, so with nested canvases the outermost
    // wins.
    for (GameObject* g = go; g; g = g->parent())
      if (auto* c = g->GetComponent<Canvas>()) links_.root = c;
  }
  links_.version = now;
  return links_;
}

RectTransform* RectTransform::parentRect() const { return Linked().parent; }

Canvas* RectTransform::canvas() const { return Linked().root; }

// Anchors 0.25 and 0.75 in a parent 200 wide with sizeDelta 10 give 0.5 * 200 + 10 = 110.
Vec2 RectTransform::SizeIn(Vec2 parentSize) const {
  return Mul(anchorMax - anchorMin, parentSize) + sizeDelta;
}

Vec2 RectTransform::size() const {
  if (auto* c = Linked().own) return c->canvasSize();
  if (RectTransform* p = parentRect()) return SizeIn(p->size());
  return sizeDelta;
}

Rect RectTransform::RectOfSize(Vec2 s) const { return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y}; }

Rect RectTransform::rect() const { return RectOfSize(size()); }

// The pivot is a fraction of the anchored area, not of this rectangle. In a parent spanning -100
// to 100, anchors 0 and 1 with pivot 0.25 give -100 + 200 * 0.25 = -50, before anchoredPosition is
// added.
Vec2 RectTransform::PivotPositionIn(const Rect& pr) const {
  const Vec2 ps{pr.w, pr.h};
  const Vec2 aMin = pr.min() + Mul(anchorMin, ps);
  const Vec2 aMax = pr.min() + Mul(anchorMax, ps);
  return aMin + Mul(aMax - aMin, pivot) + anchoredPosition;
}

Vec2 RectTransform::localPivotPosition() const {
  RectTransform* p = parentRect();
  if (!p || Linked().own) return anchoredPosition;
  return PivotPositionIn(p->rect());
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition - Mul(sizeDelta, pivot); }
Vec2 RectTransform::offsetMax() const {
  return anchoredPosition + Mul(sizeDelta, Vec2{1 - pivot.x, 1 - pivot.y});
}

// Moves the lower-left corner and leaves the upper-right where it was. With sizeDelta 100, pivot
// 0.5 and position 0, going from -50 to -30 is a change of 20: sizeDelta becomes 80, the position
// 10, and offsetMax stays 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vec2 v) {
  const Vec2 change = v - offsetMin();
  sizeDelta -= change;
  anchoredPosition += Mul(change, Vec2{1 - pivot.x, 1 - pivot.y});
}

void RectTransform::SetOffsetMax(Vec2 v) {
  const Vec2 change = v - offsetMax();
  sizeDelta += change;
  anchoredPosition += Mul(change, pivot);
}

void RectTransform::SetInsets(float left, float right, float top, float bottom) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  SetOffsetMin({left, bottom});
  SetOffsetMax({-right, -top});
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 sz) { Place(anchor, anchor, position, sz); }

void RectTransform::Place(Vec2 anchor, Vec2 pivotPoint, Vec2 position, Vec2 sz) {
  anchorMin = anchorMax = anchor;
  pivot = pivotPoint;
  anchoredPosition = position;
  sizeDelta = sz;
}

// Without a parent rectangle the anchors add nothing and sizeDelta becomes the size itself.
// Stretched over a parent of 300, a size of 100 needs sizeDelta -200.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float sz) {
  const Vec2 ps = parentRect() ? parentRect()->size() : Vec2{};
  if (axis == 0)
    sizeDelta.x = sz - (anchorMax.x - anchorMin.x) * ps.x;
  else
    sizeDelta.y = sz - (anchorMax.y - anchorMin.y) * ps.y;
}

// On a canvas object the origin is the pivot's point on the screen, and the scale factor turns
// canvas units into pixels; its anchors and its Transform play no part.
Affine2 RectTransform::LocalMatrix() const {
  if (auto* c = Linked().own) {
    const Vec2 screen = c->screenSize();
    return Affine2::Translation(Mul(screen, pivot)) *
           Affine2::Scale({c->scaleFactor(), c->scaleFactor()});
  }
  const Transform& t = gameObject()->transform();
  const Vec3 s = t.localScale();
  return Affine2::TRS(localPivotPosition(), t.localRotation(), {s.x, s.y});
}

Affine2 RectTransform::LocalToScreen() const {
  if (Linked().own) return LocalMatrix();
  const Affine2 local = LocalMatrix();
  if (RectTransform* p = parentRect()) return p->LocalToScreen() * local;
  const Transform& t = gameObject()->transform();
  // A loose UI object (no parent rectangle, no canvas): its parent transform places it.
  if (Transform* pt = t.parent()) return Affine2::FromTransform(*pt) * local;
  return local;
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
  const Affine2 m = LocalToScreen();
  const Rect r = rect();
  return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h}),
          m.Apply({r.x + r.w, r.y})};
}

namespace {
// Takes minimum and maximum over all four corners, as rotation or a negative scale can make any of
// them the lowest or leftmost.
Rect Bounds(const std::array<Vec2, 4>& c) {
  Vec2 lo = c[0], hi = c[0];
  for (Vec2 p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
}  // namespace

Rect RectTransform::screenRect() const { return Bounds(GetWorldCorners()); }

Rect RectTransform::canvasRect() const {
  Canvas* c = canvas();
  const float s = c ? c->scaleFactor() : 1.0f;
  const Rect r = screenRect();
  return {r.x / s, r.y / s, r.w / s, r.h / s};
}

Vec2 RectTransform::screenCenter() const { return LocalToScreen().Apply(rect().center()); }

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  const Affine2 m = LocalToScreen();
  // Such a matrix has no usable inverse, so this must come before Inverse().
  if (std::abs(m.Determinant()) < 1e-12f) return false;  // scaled to nothing: nothing to hit
  const Vec2 local = m.Inverse().Apply(screen);
  const Rect r = rect();
  return local.x >= r.x && local.y >= r.y && local.x <= r.x + r.w && local.y <= r.y + r.h;
}

void RectTransform::SyncTransform() {
  Transform& t = gameObject()->transform();
  if (auto* c = Linked().own) {
    const float s = c->scaleFactor();
    t.SetPosition(Vec3(Mul(c->screenSize(), pivot)));
    t.SetLocalScale({s, s, 1});
    return;
  }
  MoveTransformTo(localPivotPosition());
}

void RectTransform::MoveTransformTo(Vec2 p) {
  Transform& t = gameObject()->transform();
  t.SetLocalPosition({p.x, p.y, t.localPosition().z});
}

RectTransform& RectOf(GameObject& go) {
  if (auto* r = go.GetComponent<RectTransform>()) return *r;
  return *go.AddComponent<RectTransform>();
}

}  // namespace rl::ui
