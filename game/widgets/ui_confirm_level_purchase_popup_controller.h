#pragma once
// Asks before coins are spent on a level.
#include "game/widgets/ui_popup_controller.h"

namespace rl {

class UIConfirmLevelPurchasePopupController
    : public ComponentT<UIConfirmLevelPurchasePopupController, UIPopupController> {
 public:
  // Both ignored while the popup animates: the purchase runs at most once per showing.
  void Confirm();
  void Cancel();
};

}  // namespace rl
