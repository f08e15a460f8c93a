#include "game/catalogue/catalogue_bridge.h"

#include "engine/assets/localization.h"
#include "engine/core/log.h"
#include "game/catalogue/car_info.h"
#include "game/catalogue/level_info.h"

namespace rl {
namespace {

CatalogueBridge RealCalls() {
  CatalogueBridge b;
  b.ShowCarConfirmPopup = [](CatalogueBridge::CarCallback, const CarInfo& car) {
    Log::Error("No popup manager object in scene!");
    Log::Warn("Purchase of car {} not offered: no confirmation popup", car.Id);
  };
  b.ShowLevelConfirmPopup = [](CatalogueBridge::LevelCallback, const LevelInfo& level) {
    Log::Error("No popup manager object in scene!");
    Log::Warn("Purchase of level {} not offered: no confirmation popup", level.Id);
  };
  b.ShowMoneyWarningPopup = [](int64_t delta) {
    Log::Error("No popup manager object in scene!");
    Log::Warn("Not enough coins: {} missing", delta);
  };
  b.LogEvent = [](const std::string& name, const std::string& param, const std::string& value) {
    Log::Info("Analytics {} {}={}", name, param, value);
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
