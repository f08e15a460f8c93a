/*
 * Opens popups by one path: a Show method packs its arguments into a record, and Open fades the
 * tilt in and hands the record to the popup. The way back is an event: a popup that begins to hide
 * fires OnHideBegin, to which Awake subscribed, and the tilt fades out. Both fades share one tween
 * handle, so the newer replaces the older. Start puts everything out of sight before it may open
 * the rating popup.
 */
#include "game/widgets/ui_popup_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "game/shell/app_stat.h"
#include "game/widgets/ui_popup_controller.h"

namespace rl {

namespace {
constexpr float kTiltAlpha = 0.5f;
}

UIPopupManager* UIPopupManager::Instance() {
  if (!_instance) {
    Log::Error("No popup manager object in scene!");
    return nullptr;
  }
  return _instance;
}

void UIPopupManager::Awake() {
  // The last manager to wake takes over from an earlier one.
  _instance = this;
  // The popups and the manager go with the same scene in no set order.
  Ref<UIPopupManager> self = this;
  // The tilt begins to fade as the popup begins to shrink, and Open gave the popup this manager's
  // animation time, so the two end together.
  for (UIPopupController* popup : {_lowMoneyPopup.get(), _ratePopup.get(), _messagePopup.get(),
                                   _cofirmLevelPurchasePopup.get(), _cofirmCarPurchasePopup.get()})
    if (popup)
      popup->OnHideBegin.Subscribe([self] {
        if (self) self->HideBackgroundTilt();
      });
}

void UIPopupManager::Start() {
  if (_backgroundTilt) _backgroundTilt->gameObject()->SetActive(false);
  // Switched off directly, without Hide(), so no event fires and nothing animates. This has to
  // come before the rating check, or it would switch off the popup just shown.
  for (UIPopupController* popup : {_lowMoneyPopup.get(), _ratePopup.get(), _messagePopup.get(),
                                   _cofirmLevelPurchasePopup.get(), _cofirmCarPurchasePopup.get()})
    if (popup) popup->gameObject()->SetActive(false);

  if (!_ratePopup) return;
  const int completed = AppStat::CompletedGameplaySessions();
  const int threshold = AppStat::GetIntValue(kRatePopupCountKey, kDefaultRatePopupCount);
  const std::string status = AppStat::GetStringValue(kRatePopupStatusKey, "Later");
  // With nothing stored the player is asked from 6 completed sessions on. Any status other than
  // "Later" ends the asking, whatever the count.
  if (completed >= threshold && status == "Later") ShowRatePopup();
}

void UIPopupManager::RemapRefs(const RefRemapper& r) {
  r(_backgroundTilt);
  r(_lowMoneyPopup);
  r(_ratePopup);
  r(_messagePopup);
  r(_cofirmLevelPurchasePopup);
  r(_cofirmCarPurchasePopup);
}

// The tilt fades on real time like the popups themselves, so a popup over a frozen clock
// still dims its screen.
void UIPopupManager::ShowBackgroundTilt() {
  // A fade-out left running would switch the tilt off under the new popup when it completes.
  _backgroundTween->Kill();
  if (!_backgroundTilt) return;
  Ref<ui::Image> tilt = _backgroundTilt;
  tilt->gameObject()->SetActive(true);
  tilt->color = tilt->color.WithAlpha(0);
  *_backgroundTween = Tweens::To(
                          tilt.get(), [tilt] { return tilt ? tilt->color.a : 0.0f; },
                          [tilt](float a) {
                            if (tilt) tilt->color = tilt->color.WithAlpha(a);
                          },
                          kTiltAlpha, _animationTime)
                          .SetUpdate(true);
}

// Fades from whatever alpha the tilt has now, not from a fixed value.
void UIPopupManager::HideBackgroundTilt() {
  _backgroundTween->Kill();
  if (!_backgroundTilt) return;
  Ref<ui::Image> tilt = _backgroundTilt;
  *_backgroundTween = Tweens::To(
                          tilt.get(), [tilt] { return tilt ? tilt->color.a : 0.0f; },
                          [tilt](float a) {
                            if (tilt) tilt->color = tilt->color.WithAlpha(a);
                          },
                          0.0f, _animationTime)
                          .SetUpdate(true)
                          .OnComplete([tilt] {
                            // The tilt stays active until it is fully clear; switching it off
                            // sooner would cut the fade short.
                            if (tilt) tilt->gameObject()->SetActive(false);
                          });
}

// A missing popup is turned away before the tilt is shown, because only a popup's OnHideBegin
// lifts the tilt again and the screen would stay dimmed.
void UIPopupManager::Open(UIPopupController* popup, std::shared_ptr<PopupParameters> parameters) {
  if (!popup) {
    Log::Warn("popup manager '{}' has no such popup set; nothing shown", gameObject()->name());
    return;
  }
  ShowBackgroundTilt();
  popup->Show(std::move(parameters), _animationTime);
}

void UIPopupManager::ShowMoneyWarningPopup(int64_t delta) {
  Open(_lowMoneyPopup, std::make_shared<LowMoneyPopupParameters>(delta));
}

void UIPopupManager::ShowConfirmPopup(CarInfoAction openCarCallback, CarInfoAction cancelCallback,
                                      const CarInfo& carInfo) {
  Open(_cofirmCarPurchasePopup,
       std::make_shared<OpenCarPopupParameters>(std::move(openCarCallback),
                                                std::move(cancelCallback), carInfo));
}

void UIPopupManager::ShowConfirmPopup(LevelInfoAction openLevelCallback,
                                      LevelInfoAction cancelCallback, const LevelInfo& levelInfo) {
  Open(_cofirmLevelPurchasePopup,
       std::make_shared<OpenLevelPopupParameters>(std::move(openLevelCallback),
                                                  std::move(cancelCallback), levelInfo));
}

void UIPopupManager::ShowMessagePopup(const std::string& title, const std::string& message) {
  Open(_messagePopup, std::make_shared<MessagePopupParameters>(title, message));
}

// The rating popup takes nothing from a record, so it is shown with none.
void UIPopupManager::ShowRatePopup() { Open(_ratePopup, nullptr); }

}  // namespace rl
