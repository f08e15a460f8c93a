/*
 * Stores the player's answer under the keys the popup manager reads at its start, and closes the
 * popup; "Done" and "Never" both stop further asking.
 */
#include "game/widgets/ui_rate_popup_controller.h"

#include "engine/app/platform.h"
#include "engine/core/log.h"
#include "game/shell/app_stat.h"
#include "game/widgets/ui_popup_manager.h"

namespace rl {

void UIRatePopupController::Rate() {
  HideInstantly();
  AppStat::SetStringValue(UIPopupManager::kRatePopupStatusKey, "Done");
  if (_urlAndroid.empty()) {
    Log::Warn("rate popup has no rating link set; nothing opened");
    return;
  }
  Platform::OpenURL(_urlAndroid);
}

void UIRatePopupController::Never() {
  AppStat::SetStringValue(UIPopupManager::kRatePopupStatusKey, "Never");
  Hide();
}

void UIRatePopupController::Later() {
  AppStat::SetStringValue(UIPopupManager::kRatePopupStatusKey, "Later");
  // Chosen after 6 completed sessions, this stores 6 + 12 = 18, and the manager asks again once 18
  // are completed.
  AppStat::SetIntCounter(UIPopupManager::kRatePopupCountKey,
                         AppStat::CompletedGameplaySessions() + kLaterRuns);
  Hide();
}

}  // namespace rl
