#pragma once
// The window that ends a run. Showing it settles the run: the level's best distance is
// raised, the run's coins are credited (which writes the save), a completed play session is
// counted and the ending is logged. Its buttons only leave; they add nothing further.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/run/gameplay_controller.h"

namespace rl {

namespace ui {
class Label;
}

class UIResultWindowController : public ComponentT<UIResultWindowController> {
 public:
  void Show(int32_t earnedCoins, int32_t distance, GameResult levelResult);
  // The run's stunts under the coins, one entry per kind with its total ("Backflip +100");
  // none leaves the line empty. Call before Show.
  void SetStunts(const std::vector<Stunt>& stunts);
  void ToGarage();
  void Restart();
  void Hide();

  void RemapRefs(const RefRemapper& r) override;

  Ref<ui::Label> _distanceText;
  Ref<ui::Label> _coinsText;
  Ref<ui::Label> _titleText;
  Ref<ui::Label> _stuntsText;
};

}  // namespace rl
