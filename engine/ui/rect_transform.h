#pragma once
// The layout rectangle of a UI object, relative to its parent's rectangle.
//
// Anchors (0..1 fractions of the parent's rectangle) say which part of the parent this object
// hangs from; with both anchors at one point the object has a fixed size (sizeDelta), with
// anchors apart it stretches and sizeDelta is how much larger than the anchored area it is.
// anchoredPosition moves the pivot away from the anchor point. All of it is in canvas units
// (reference pixels of the 1920x1080 design), y up.
//
// The object's Transform keeps its rotation and scale (tweens and spinning icons use them);
// its position belongs to this component and is rewritten by every layout pass, so move UI by
// anchoredPosition, never by the transform's position. "World" space for UI is the screen in
// pixels, y up from the bottom-left, the same space as touches; GetWorldCorners and the
// transform's world position both live there.
#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/affine.h"

namespace rl::ui {

class Canvas;

class RectTransform : public ComponentT<RectTransform> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // The rectangle in this object's own space: the pivot is the origin, y up.
  Rect rect() const;
  Vec2 size() const;
  float width() const { return size().x; }
  float height() const { return size().y; }

  // Insets from the anchored area (Unity-style offsetMin = lower-left, offsetMax = upper-right).
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Stretch over the whole parent, inset by these margins (canvas units).
  void SetInsets(float left, float right, float top, float bottom);
  void StretchToParent() { SetInsets(0, 0, 0, 0); }
  // Fixed-size placement: both anchors at `anchor`, pivot there too unless given.
  void Place(Vec2 anchor, Vec2 position, Vec2 size);
  void Place(Vec2 anchor, Vec2 pivotPoint, Vec2 position, Vec2 size);
  // Keeps the anchors, changes the size along one axis (0 = x, 1 = y).
  void SetSizeWithCurrentAnchors(int axis, float size);

  // Pivot position in the parent's space (canvas units, the parent's pivot at the origin).
  Vec2 localPivotPosition() const;

  // Maps between this object's local space and the screen (pixels, y up), through every
  // parent's layout, rotation and scale up to the canvas. Computed live: valid right after
  // any change, before the next layout pass.
  Affine2 LocalToScreen() const;
  // This object's space in its parent rectangle's space (the canvas: in screen pixels), so a
  // walk down the tree can compose the maps instead of recomputing each from the root.
  Affine2 LocalMatrix() const;
  Vec2 LocalToScreenPoint(Vec2 local) const { return LocalToScreen().Apply(local); }
  Vec2 ScreenToLocalPoint(Vec2 screen) const { return LocalToScreen().Inverse().Apply(screen); }
  // Screen pixels (y up) of the corners: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> GetWorldCorners() const;
  // The rectangle in canvas units, axis-aligned in the canvas (rotation ignored).
  Rect canvasRect() const;
  // Axis-aligned screen rectangle around the corners, pixels y up.
  Rect screenRect() const;
  Vec2 screenCenter() const;
  // Whether a screen point (pixels, y up) falls inside the rectangle.
  bool ContainsScreenPoint(Vec2 screen) const;

  RectTransform* parentRect() const;
  // The root canvas this object is drawn by, or null when it is not under a canvas.
  Canvas* canvas() const;

  // Writes the pivot position into the Transform (layout passes call this tree-wide).
  void SyncTransform();

  // What size(), rect() and localPivotPosition() compute from the parent's rectangle, for a
  // pass down the tree that knows the parent's already (see LayoutPlan).
  Vec2 SizeIn(Vec2 parentSize) const;
  Rect RectOfSize(Vec2 s) const;
  Vec2 PivotPositionIn(const Rect& parentRect) const;
  // The Transform's position at this pivot position (its depth kept).
  void MoveTransformTo(Vec2 pivotPosition);

 private:
  // Who this rectangle hangs from, looked up once per change of the object tree: size(),
  // localPivotPosition() and LocalMatrix() ask on every call, up the whole parent chain. A
  // copy (a cloned object) starts unlinked.
  struct Links {
    uint64_t version = 0;
    Canvas* own = nullptr;           // a canvas on this very object
    RectTransform* parent = nullptr;  // the parent object's rectangle
    Canvas* root = nullptr;           // the outermost canvas above (or on) this object
    Links() = default;
    Links(const Links&) {}
    Links& operator=(const Links&) { version = 0; return *this; }
  };
  const Links& Linked() const;
  mutable Links links_;
};

// The RectTransform of an object, added with defaults when missing: UI builders call this on
// every object they make.
RectTransform& RectOf(GameObject& go);

}  // namespace rl::ui
