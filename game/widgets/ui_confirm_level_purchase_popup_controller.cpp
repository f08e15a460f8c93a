/*
 * Answers the player with the purchase or cancel callback of the level record, then hides. The
 * local shared pointer keeps the level alive if the callback replaces or resets Parameters.
 */
#include "game/widgets/ui_confirm_level_purchase_popup_controller.h"

namespace rl {

void UIConfirmLevelPurchasePopupController::Confirm() {
  if (Locked) return;
  auto record = std::dynamic_pointer_cast<OpenLevelPopupParameters>(Parameters);
  if (record && record->OpenLevelCallback) record->OpenLevelCallback(record->LevelToOpen);
  Hide();
}

void UIConfirmLevelPurchasePopupController::Cancel() {
  if (Locked) return;
  auto record = std::dynamic_pointer_cast<OpenLevelPopupParameters>(Parameters);
  if (record && record->CancelCallback) record->CancelCallback(record->LevelToOpen);
  Hide();
}

}  // namespace rl
