/*
 * Shows the text of a MessagePopupParameters record in two optional labels; Close() goes through
 * Hide(), so it is ignored while the popup is locked.
 */
#pragma once
// A title and a message.
#include "engine/core/ref.h"
#include "game/widgets/ui_popup_controller.h"

namespace rl {

namespace ui {
class Label;
}

class UIMessagePopupController : public ComponentT<UIMessagePopupController, UIPopupController> {
 public:
  void Close() { Hide(); }
  void RemapRefs(const RefRemapper& r) override;

  Ref<ui::Label> _titleLabel;
  Ref<ui::Label> _messageLabel;

 protected:
  void ApplyParameters() override;
};

}  // namespace rl
