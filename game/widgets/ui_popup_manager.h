#pragma once
// The scene's way to open modal popups: dims the screen behind them with the background
// tilt, hands each popup its parameters, and at its start decides whether to ask the player
// to rate the game. One per scene that shows popups; it does not survive scene loads.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/tween.h"
#include "game/widgets/popup_parameters.h"

namespace rl {

namespace ui {
class Image;
}
class UIPopupController;

class UIPopupManager : public ComponentT<UIPopupManager> {
 public:
  static constexpr const char* kRatePopupCountKey = "RatePopupCount";
  static constexpr const char* kRatePopupStatusKey = "RatePopupStatus";
  static constexpr int kDefaultRatePopupCount = 6;

  // The registered manager; logs "No popup manager object in scene!" and answers null when
  // there is none or it went with its scene.
  static UIPopupManager* Instance();

  void ShowMoneyWarningPopup(int64_t delta);
  void ShowConfirmPopup(CarInfoAction openCarCallback, CarInfoAction cancelCallback,
                        const CarInfo& carInfo);
  void ShowConfirmPopup(LevelInfoAction openLevelCallback, LevelInfoAction cancelCallback,
                        const LevelInfo& levelInfo);
  void ShowMessagePopup(const std::string& title, const std::string& message);
  void ShowRatePopup();

  void Awake() override;
  void Start() override;
  void RemapRefs(const RefRemapper& r) override;

  // Set in the scene; any popup may be left empty.
  float _animationTime = 0.5f;
  Ref<ui::Image> _backgroundTilt;
  Ref<UIPopupController> _lowMoneyPopup;
  Ref<UIPopupController> _ratePopup;
  Ref<UIPopupController> _messagePopup;
  Ref<UIPopupController> _cofirmLevelPurchasePopup;
  Ref<UIPopupController> _cofirmCarPurchasePopup;

 private:
  static inline Ref<UIPopupManager> _instance;

  void ShowBackgroundTilt();
  void HideBackgroundTilt();
  void Open(UIPopupController* popup, std::shared_ptr<PopupParameters> parameters);

  Transient<TweenHandle> _backgroundTween;
};

}  // namespace rl
