#pragma once
// Asks before coins are spent on a car; shows its price.
#include "engine/core/ref.h"
#include "game/widgets/ui_popup_controller.h"

namespace rl {

namespace ui {
class Label;
}

class UIConfirmCarPurchasePopupController
    : public ComponentT<UIConfirmCarPurchasePopupController, UIPopupController> {
 public:
  // Both ignored while the popup animates: the purchase runs at most once per showing.
  void Confirm();
  void Cancel();
  void RemapRefs(const RefRemapper& r) override;

  Ref<ui::Label> _priceLabel;

 protected:
  void ApplyParameters() override;
};

}  // namespace rl
