/*
 * Clones one card per level, keeps track of whether the row is dragged, coasting or easing, and
 * brings it to rest on a card. Start fills the row and jumps to the selected level, or to the
 * first card. After a drag, OnValueChanged waits for the coasting to fade and starts FocusOnItem,
 * which picks the nearest card, stores its level in GameplayContext and eases the row there. The
 * three state flags are shared by all of this: the routine clears the easing and scrolling flags
 * when it finishes, and only then does FocusedItem give a card again.
 */
#include "game/levels/ui_level_scroll_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/catalogue/level_settings.h"
#include "game/levels/ui_level_view.h"
#include "game/session/gameplay_context.h"

namespace rl {

UILevelView* UILevelScrollController::FocusedItem() const {
  if (_isDragging || _isAnimating || _isScrolling) return nullptr;
  return _focusedView.get();
}

UILevelView* UILevelScrollController::ClosestItem() const {
  if (_items.empty() || !_scroll) return nullptr;
  if (!_isDragging && !_isAnimating && !_isScrolling && _focusedView) return _focusedView.get();
  const int n = static_cast<int>(_items.size());
  if (n == 1) return _items.front().get();
  // Ties go to the even card (the default rounding mode). Past either end of the row the
  // index would leave the list: it is held to the end card.
  const float scaled = _scroll->horizontalNormalizedPosition() * static_cast<float>(n - 1);
  // With 5 cards, position 0.6 scales to 2.4 and gives card 2. A position that is not finite
  // counts as 0, since rounding it has no usable result.
  const long index = std::lrint(std::isfinite(scaled) ? scaled : 0.0f);
  return _items[static_cast<size_t>(std::clamp<long>(index, 0, n - 1))].get();
}

void UILevelScrollController::FocusOnViewItem(UILevelView* targetItem, bool animate) {
  if (_isDragging || _isAnimating) return;
  _focusedView = targetItem;
  _animationCoroutine.value = StartRoutine(FocusOnItem(targetItem, animate));
}

void UILevelScrollController::OnBeginDrag(const ui::PointerEventData&) {
  _isDragging = true;
  _isScrolling = true;
  // A stopped routine never reaches its own last lines, so the flag is cleared here. Left set, it
  // would block every later snap and focus request.
  if (_animationCoroutine.value) {
    _animationCoroutine.value.Stop();
    _isAnimating = false;
  }
}

void UILevelScrollController::OnEndDrag(const ui::PointerEventData&) { _isDragging = false; }

void UILevelScrollController::OnValueChanged(Vec2 value) {
  // Changes made by the finger or by the easing itself must not start another snap.
  if (!_isDragging && !_isAnimating) {
    const Vec2 d = _prevValue - value;
    // Compared with a squared distance: for 5 cards it is 0.0000005, a move of about 0.0007 of the
    // row's travel between two changes.
    const float threshold = static_cast<float>(_items.size()) * kSnapThresholdPerCard;
    if (d.x * d.x + d.y * d.y <= threshold) {
      // A single card has nowhere to snap to: the row has come to rest on it.
      if (_items.size() > 1) _animationCoroutine.value = StartRoutine(FocusOnItem(nullptr, true));
      else _isScrolling = false;
    }
  }
  // Stored during drags and easing too, so the first comparison after the finger lifts is with the
  // latest position.
  _prevValue = value;
}

void UILevelScrollController::Start() {
  _items.clear();
  ui::ScrollView* scroll = _scroll.get();
  UILevelView* prefab = _levelViewItemPrefab.get();
  if (!scroll || !scroll->content || !prefab) {
    Log::Error("level carousel: no scroll view, content or card template set");
    return;
  }
  GameObject& content = *scroll->content->gameObject();
  if (auto* row = content.GetComponent<ui::HorizontalLayoutGroup>()) {
    const float w = scroll->viewRect().rect().w;
    // The padding lets the end cards reach the middle. In a view 1920 wide with an offset of 250
    // it is 710; three 500 wide cards with gaps of 56 then make 3032, which leaves 1112 to travel,
    // two steps of 556.
    const int pad = static_cast<int>(w * 0.5f - static_cast<float>(prefab->GetOffset()));
    row->padding.left = pad;
    row->padding.right = pad;
  }

  const LevelInfo* selected = GameplayContext::Instance().SelectedLevel();
  UILevelView* start = nullptr;
  for (const LevelInfo& level : LevelSettings::Instance().LevelsInfo) {
    GameObject* card = World::Get().Instantiate(*prefab->gameObject(), &content);
    card->SetName("Level_" + level.Id);
    // The template is inactive, so its clone has to be switched on.
    card->SetActive(true);
    auto* view = card->GetComponent<UILevelView>();
    _items.emplace_back(view);
    view->SetLevelInfo(level);
    // The context holds a copy of the record: the same level is the same id.
    if (selected && selected->Id == level.Id) start = view;
  }
  if (_items.empty()) {
    Log::Error("level carousel: the catalogue has no level to show");
    return;
  }
  if (!start) start = _items.front().get();

  // The callback holds a reference and not a bare this, so it does nothing once the controller is
  // gone.
  Ref<UILevelScrollController> self = this;
  _valueChangedToken.value = scroll->onValueChanged.Subscribe([self](Vec2 v) {
    if (self) self->OnValueChanged(v);
  });
  FocusOnViewItem(start, false);
}

void UILevelScrollController::RemapRefs(const RefRemapper& r) {
  r(_scroll);
  r(_levelViewItemPrefab);
}

void UILevelScrollController::OnDestroy() { _valueChangedToken.value.Unsubscribe(); }

float UILevelScrollController::PositionOf(int index) const {
  const size_t n = _items.size();
  // Also keeps n - 1 from being zero below. Card 3 of 5 rests at 0.25 * 3 = 0.75.
  if (n <= 1) return 0;
  return (1.0f / static_cast<float>(n - 1)) * static_cast<float>(index);
}

int UILevelScrollController::IndexOf(const UILevelView* view) const {
  for (size_t i = 0; i < _items.size(); ++i)
    if (_items[i].get() == view) return static_cast<int>(i);
  // A view that is not in the row counts as the first card.
  return 0;
}

UILevelView* UILevelScrollController::NearestToView() const {
  // The truly nearest card, however far the row was flung: no cut-off distance.
  // Transforms follow the row's offset in the layout pass; bring them up to date first.
  ui::Canvas::ForceUpdateCanvases();
  const Vec3 centre = transform().position();
  UILevelView* best = _items.empty() ? nullptr : _items.front().get();
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const auto& item : _items) {
    if (!item) continue;
    const Vec3 d = item->transform().position() - centre;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (distance < bestDistance) {
      best = item.get();
      bestDistance = distance;
    }
  }
  return best;
}

Routine UILevelScrollController::FocusOnItem(Ref<UILevelView> targetView, bool animate) {
  _isAnimating = true;
  if (targetView) _focusedView = targetView;
  else _focusedView = NearestToView();
  UILevelView* focused = _focusedView.get();
  ui::ScrollView* scroll = _scroll.get();
  if (!focused || !scroll) {
    _isAnimating = false;
    _isScrolling = false;
    co_return;
  }
  // The level is selected as the move begins, not when the row comes to rest.
  if (const LevelInfo* level = focused->GetLevelInfo())
    GameplayContext::Instance().SetSelectedLevel(*level);
  const float targetPosition = PositionOf(IndexOf(focused));
  // The easing moves the row from here on: what inertia is left would pull against it.
  scroll->StopMovement();
  if (!animate) {
    scroll->SetHorizontalNormalizedPosition(targetPosition);
    _isAnimating = false;
    _isScrolling = false;
    co_return;
  }
  // Each frame leaves 70 % of the gap. One step in a row of 5 is 0.25 and takes 22 frames to come
  // within the tolerance; without a tolerance the easing would creep on towards the target.
  while (true) {
    const float p = scroll->horizontalNormalizedPosition();
    if (std::abs(p - targetPosition) <= kSnapTolerance) break;
    scroll->SetHorizontalNormalizedPosition(p + (targetPosition - p) * kEaseShare);
    co_await NextFrame{};
    // The scroll view may have gone during the wait, and the plain pointer taken earlier would not
    // show it.
    if (!_scroll) co_return;
  }
  _isAnimating = false;
  _isScrolling = false;
}

}  // namespace rl
