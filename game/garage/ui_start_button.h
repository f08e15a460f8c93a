#pragma once
// The garage's start control: loads the selected level's scene behind the loader, which
// starts a run with the selected car. It never locks itself: the button base ignores clicks
// while the load runs.
#include "game/widgets/ui_base_button.h"

namespace rl {

class UIStartButton : public ComponentT<UIStartButton, UIBaseButton> {
 protected:
  void OnClick(const PointerEventData& eventData) override;
};

}  // namespace rl
