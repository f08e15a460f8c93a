/*
 * Lays a level out along a bar whose full width stands for the gold distance. SetSettings reads
 * the width and that length, places the unreached cup marks and subscribes to the car; each later
 * report moves the pointer, and SetGhostDistance moves a second one by the same scale. Reached
 * cups are announced by separate calls, not derived from the distance here.
 */
#include "game/hud/ui_trip_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/sound_manager.h"
#include "game/vehicle/car_controller.h"

namespace rl {

namespace {

float BarX(float width, int32_t distance, int32_t maxDistance) {
  // A level without a gold distance has no length to spread over: everything sits at the start.
  if (maxDistance <= 0) return 0;
  // On a 400 wide bar with gold at 1000, distance 250 lands at x 100. The casts keep integer
  // division from cutting this to 0.
  return width * (static_cast<float>(distance) / static_cast<float>(maxDistance));
}

}  // namespace

void UITripController::RemapRefs(const RefRemapper& r) {
  r(_pointer);
  r(_bronzePoint);
  r(_silverPoint);
  r(_goldPoint);
  r(_ghostPointer);
}

void UITripController::SetSettings(CarController* car, const LevelInfo& levelInfo) {
  if (car) car->OnDistanceChanged.Subscribe([this](int32_t d) { ValueChanged(d); });
  _levelInfo = levelInfo;
  // Width and length must be known before PlaceMark uses them; the width is read just here, so a
  // later resize is not followed.
  if (auto* rect = GetComponent<ui::RectTransform>()) _width = rect->width();
  _maxDistance = levelInfo.GoldCupDistance;
  PlaceMark(_bronzePoint, levelInfo.IsBronzeReached(), levelInfo.BronzeCupDistance);
  PlaceMark(_silverPoint, levelInfo.IsSilverReached(), levelInfo.SilverCupDistance);
  // The gold flag stays where the scene put it: at the end of the bar.
  if (_goldPoint && levelInfo.IsGoldReached()) _goldPoint->gameObject()->SetActive(false);
}

void UITripController::PlaceMark(ui::RectTransform* mark, bool reached, int32_t distance) {
  if (!mark) return;
  if (reached) {
    mark->gameObject()->SetActive(false);
    return;
  }
  mark->gameObject()->SetActive(true);
  mark->anchoredPosition.x = BarX(_width, distance, _maxDistance);
}

void UITripController::ValueChanged(int32_t distance) {
  // Past gold the pointer stops at the end: 1200 of 1000 counts as 1000.
  _currentDistance = std::min(distance, _maxDistance);
  if (_pointer) _pointer->anchoredPosition.x = BarX(_width, _currentDistance, _maxDistance);
}

void UITripController::SetGhostDistance(int32_t distance) {
  if (!_ghostPointer) return;
  // The first ghost distance switches its pointer on.
  if (!_ghostPointer->gameObject()->activeSelf()) _ghostPointer->gameObject()->SetActive(true);
  _ghostPointer->anchoredPosition.x = BarX(_width, std::clamp(distance, 0, _maxDistance), _maxDistance);
}

void UITripController::BronzeCupReached() { ProcessCup(_bronzePoint); }
void UITripController::SilverCupReached() { ProcessCup(_silverPoint); }
void UITripController::GoldCupReached() { ProcessCup(_goldPoint); }

void UITripController::ProcessCup(ui::RectTransform* cupPoint) {
  if (cupPoint) {
    GameObject* mark = cupPoint->gameObject();
    Tweens::To(
        mark, [mark] { return mark->transform().localScale(); },
        [mark](Vec3 s) { mark->transform().SetLocalScale(s); }, Vec3{0, 0, 0}, _cupAnimationTime)
        .SetEase(Ease::Linear)
        .OnComplete([mark] { mark->SetActive(false); });
  }
  // Plays even when the mark is unset.
  SoundManager::Instance()->PlaySFX(_cupReachedSound);
}

}  // namespace rl
