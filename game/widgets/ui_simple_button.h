#pragma once
// A button that acts only through its OnClickEvent subscribers.
#include "game/widgets/ui_base_button.h"

namespace rl {

class UISimpleButton : public ComponentT<UISimpleButton, UIBaseButton> {
 protected:
  void OnClick(const PointerEventData&) override {}
};

}  // namespace rl
