#pragma once
// The trip bar: a pointer slides from the start of the level to its gold mark, and the
// bronze, silver and gold flags stand on the bar until they are passed. Children of the bar
// are anchored at its left edge, so anchored x 0 is the start and _width the end.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/catalogue/level_info.h"

namespace rl {

class AudioClip;
class CarController;
namespace ui {
class RectTransform;
}

class UITripController : public ComponentT<UITripController> {
 public:
  void SetSettings(CarController* car, const LevelInfo& levelInfo);
  void ValueChanged(int32_t distance);
  void BronzeCupReached();
  void SilverCupReached();
  void GoldCupReached();
  // The mark of the level's ghost (its best run) at `distance`: shown from the first call.
  void SetGhostDistance(int32_t distance);

  void RemapRefs(const RefRemapper& r) override;

  float _cupAnimationTime = 0.25f;
  std::shared_ptr<AudioClip> _cupReachedSound;
  Ref<ui::RectTransform> _pointer;
  Ref<ui::RectTransform> _bronzePoint;
  Ref<ui::RectTransform> _silverPoint;
  Ref<ui::RectTransform> _goldPoint;
  Ref<ui::RectTransform> _ghostPointer;  // hidden while the run has no ghost
  int32_t _currentDistance = 0;
  int32_t _maxDistance = 0;
  float _width = 0;
  LevelInfo _levelInfo;

 private:
  void ProcessCup(ui::RectTransform* cupPoint);
  void PlaceMark(ui::RectTransform* mark, bool reached, int32_t distance);
};

}  // namespace rl
