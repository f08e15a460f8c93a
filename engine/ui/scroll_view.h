#pragma once
// A viewport showing part of a larger content rectangle, moved by dragging (horizontally,
// vertically or both), with inertia after the finger lets go and an elastic pull back when
// the content was dragged past its ends.
//
// normalizedPosition: x 0 shows the content's left end, 1 its right end; y 0 the bottom,
// 1 the top. It maps linearly to the content's offset: offset = -t * (content - viewport),
// measured from the viewport's left (bottom) edge. Content not larger than the viewport sits
// at its start and reads 0.
//
// onValueChanged(normalizedPosition) is raised from LateUpdate in every frame the content
// moved, whatever moved it (finger, inertia, elasticity, code).
//
// velocity is in canvas units per second of unscaled time (menus keep scrolling while the
// game is paused). Coasting multiplies it by decelerationRate every second and stops below
// 1 unit/s, so a finger that held still before letting go leaves the view at rest.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/event_interfaces.h"

namespace rl::ui {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollView : public ComponentT<ScrollView>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: the scroll view's own rectangle
  bool horizontal = true;
  bool vertical = false;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds-ish time of the pull back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second of coasting
  bool clipContent = true;          // draw the content only inside the viewport
  Event<Vec2> onValueChanged;

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);

  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  // How far the content is past its allowed range (canvas units; 0 when inside).
  Vec2 overscroll() const;

  RectTransform& viewRect() const;

  void Awake() override;
  void LateUpdate() override;
  // A view hidden mid-drag or mid-fling comes back at rest, not stuck in a drag.
  void OnDisable() override;
  void OnInitializePotentialDrag(const PointerEventData& e) override;
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void RemapRefs(const RefRemapper& r) override;

 private:
  struct Bounds {
    Vec2 viewMin, viewMax, contentMin, contentMax;  // in the viewport's space
  };
  Bounds ComputeBounds() const;
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentPosition(Vec2 anchored);
  Vec2 PointerInView(Vec2 screen) const;

  Vec2 velocity_{};
  bool dragging_ = false;
  Vec2 pointer_start_{};
  Vec2 content_start_{};
  Vec2 prev_position_{};
  bool has_prev_ = false;
  Vec2 elastic_velocity_{};
};

}  // namespace rl::ui
