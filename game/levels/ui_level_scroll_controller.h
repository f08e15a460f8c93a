#pragma once
// The level carousel: a horizontal row of cards in a scroll view that always comes to rest
// with one card in the middle. After the player lets go and the row has almost stopped, a
// focus routine eases it onto the nearest card (30 % of the way each frame); a tap on another
// card eases to that card. The focused card's level is the selected level of the run.
//
// Positions are the scroll view's normalised horizontal position: with the set-up's padding
// (half the view less half a card on both sides) card i of n rests at i / (n - 1). One level
// has nowhere to go: the row rests at 0 and no snap runs.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/event_interfaces.h"

namespace rl {

namespace ui {
class ScrollView;
}
class UILevelView;

class UILevelScrollController : public ComponentT<UILevelScrollController>,
                                public ui::IBeginDragHandler,
                                public ui::IEndDragHandler {
 public:
  // Position tolerance at which the easing stops, and the share of the way it covers a frame.
  static constexpr float kSnapTolerance = 0.0001f;
  static constexpr float kEaseShare = 0.3f;
  // A value change at most n times this (squared, n cards) means the row has almost stopped.
  static constexpr float kSnapThresholdPerCard = 0.0000001f;

  // None while the row is dragged, coasting or easing; otherwise the focused card.
  UILevelView* FocusedItem() const;
  // The focused card at rest; while the row moves, the card nearest its position. None
  // before the set-up has made the cards.
  UILevelView* ClosestItem() const;
  // Eases (or jumps) to `targetItem`; ignored while a finger drags or a routine eases.
  void FocusOnViewItem(UILevelView* targetItem, bool animate);

  void OnBeginDrag(const ui::PointerEventData& eventData) override;
  void OnEndDrag(const ui::PointerEventData& eventData) override;
  void OnValueChanged(Vec2 value);

  void Start() override;
  void OnDestroy() override;
  void RemapRefs(const RefRemapper& r) override;

  const std::vector<Ref<UILevelView>>& items() const { return _items; }
  bool isDragging() const { return _isDragging; }
  bool isAnimating() const { return _isAnimating; }
  bool isScrolling() const { return _isScrolling; }

  // Set in the scene.
  Ref<ui::ScrollView> _scroll;
  Ref<UILevelView> _levelViewItemPrefab;

 private:
  Routine FocusOnItem(Ref<UILevelView> targetView, bool animate);
  // Normalised position of card `index` (0 with a single card).
  float PositionOf(int index) const;
  int IndexOf(const UILevelView* view) const;
  UILevelView* NearestToView() const;

  bool _isDragging = false;
  bool _isAnimating = false;
  bool _isScrolling = false;
  Vec2 _prevValue{};
  std::vector<Ref<UILevelView>> _items;
  Transient<RoutineHandle> _animationCoroutine;
  Ref<UILevelView> _focusedView;
  Transient<EventToken> _valueChangedToken;
};

}  // namespace rl
