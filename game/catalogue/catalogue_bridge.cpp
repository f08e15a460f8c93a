#include "game/catalogue/catalogue_bridge.h"

#include "engine/assets/localization.h"
#include "game/catalogue/car_info.h"
#include "game/catalogue/level_info.h"
#include "game/shell/analytics_manager.h"
#include "game/widgets/ui_popup_manager.h"

namespace rl {
namespace {

CatalogueBridge RealCalls() {
  CatalogueBridge b;
  // The popup manager belongs to the scene; Instance() reports a scene without one.
  b.ShowCarConfirmPopup = [](CatalogueBridge::CarCallback open, const CarInfo& car) {
    if (auto* popups = UIPopupManager::Instance())
      popups->ShowConfirmPopup(std::move(open), nullptr, car);
  };
  b.ShowLevelConfirmPopup = [](CatalogueBridge::LevelCallback open, const LevelInfo& level) {
    if (auto* popups = UIPopupManager::Instance())
      popups->ShowConfirmPopup(std::move(open), nullptr, level);
  };
  b.ShowMoneyWarningPopup = [](int64_t delta) {
    if (auto* popups = UIPopupManager::Instance()) popups->ShowMoneyWarningPopup(delta);
  };
  b.LogEvent = [](const std::string& name, const std::string& param, const std::string& value) {
    AnalyticsManager::LogEvent(name, param, AnalyticsValue(value));
  };
  b.LocalizedText = [](const std::string& key) { return Localization::Get().Text(key); };
  return b;
}

}  // namespace

CatalogueBridge& CatalogueBridge::Get() {
  static CatalogueBridge bridge = RealCalls();
  return bridge;
}

void CatalogueBridge::Reset() { Get() = RealCalls(); }

}  // namespace rl
