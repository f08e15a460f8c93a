#pragma once
// An inert button: it clicks and sounds like the others but does nothing of its own.
#include "game/widgets/ui_base_button.h"

namespace rl {

class UIArchButton : public ComponentT<UIArchButton, UIBaseButton> {
 protected:
  void OnClick(const PointerEventData&) override {}
};

}  // namespace rl
