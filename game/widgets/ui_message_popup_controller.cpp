/*
 * Copies the record's title and message into whichever labels are set; a record of another type
 * leaves the earlier text standing.
 */
#include "game/widgets/ui_message_popup_controller.h"

#include "engine/ui/label.h"

namespace rl {

void UIMessagePopupController::ApplyParameters() {
  auto* p = ParametersAs<MessagePopupParameters>();
  if (!p) return;
  if (_titleLabel) _titleLabel->text = p->Title;
  if (_messageLabel) _messageLabel->text = p->Message;
}

void UIMessagePopupController::RemapRefs(const RefRemapper& r) {
  r(_titleLabel);
  r(_messageLabel);
}

}  // namespace rl
