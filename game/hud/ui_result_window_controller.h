#pragma once
// The window that ends a run. Showing it settles the run: the level's best distance is
// raised, the run's coins are credited (which writes the save), a completed play session is
// counted and the ending is logged. Its buttons only leave; they add nothing further.
#include <cstdint>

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
  void ToGarage();
  void Restart();
  void Hide();

  void RemapRefs(const RefRemapper& r) override;

  Ref<ui::Label> _distanceText;
  Ref<ui::Label> _coinsText;
  Ref<ui::Label> _titleText;
};

}  // namespace rl
