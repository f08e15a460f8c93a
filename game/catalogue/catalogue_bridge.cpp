/*
 * Holds two sets of calls: the installed one and the live one that Get hands out. The live set
 * starts as a copy of the installed set and can be changed entry by entry without touching it, so
 * Reset can copy the installed set back.
 */
#include "game/catalogue/catalogue_bridge.h"

#include <utility>

#include "engine/assets/localization.h"
#include "engine/core/log.h"
#include "game/catalogue/car_info.h"
#include "game/catalogue/level_info.h"

namespace rl {
namespace {

// What the catalogue does before the game wires it: a purchase nobody can confirm is refused
// loudly, events are dropped, texts come from the current language.
CatalogueBridge Unwired() {
  CatalogueBridge b;
  // The confirm callback is left unnamed and is not run, which is what refuses the purchase.
  b.ShowCarConfirmPopup = [](CatalogueBridge::CarCallback, const CarInfo& car) {
    Log::Error("cannot confirm buying car {}: no purchase popup wired", car.Id);
  };
  b.ShowLevelConfirmPopup = [](CatalogueBridge::LevelCallback, const LevelInfo& level) {
    Log::Error("cannot confirm buying level {}: no purchase popup wired", level.Id);
  };
  b.ShowMoneyWarningPopup = [](int64_t delta) {
    Log::Warn("{} coins missing; no low-balance popup wired", delta);
  };
  b.LogEvent = [](const std::string&, const std::string&, const std::string&) {};
  b.LocalizedText = [](const std::string& key) { return Localization::Get().Text(key); };
  return b;
}

CatalogueBridge& Installed() {
  static CatalogueBridge installed = Unwired();
  return installed;
}

}  // namespace

CatalogueBridge& CatalogueBridge::Get() {
  static CatalogueBridge bridge = Installed();
  return bridge;
}

void CatalogueBridge::Install(CatalogueBridge calls) {
  // Starts from the defaults, not from the previous install: installing LogEvent first and then
  // only LocalizedText leaves LogEvent doing nothing.
  CatalogueBridge merged = Unwired();
  if (calls.ShowCarConfirmPopup) merged.ShowCarConfirmPopup = std::move(calls.ShowCarConfirmPopup);
  if (calls.ShowLevelConfirmPopup)
    merged.ShowLevelConfirmPopup = std::move(calls.ShowLevelConfirmPopup);
  if (calls.ShowMoneyWarningPopup)
    merged.ShowMoneyWarningPopup = std::move(calls.ShowMoneyWarningPopup);
  if (calls.LogEvent) merged.LogEvent = std::move(calls.LogEvent);
  if (calls.LocalizedText) merged.LocalizedText = std::move(calls.LocalizedText);
  Installed() = std::move(merged);
  // Without this, Get would go on returning the earlier calls.
  Reset();
}

void CatalogueBridge::Reset() { Get() = Installed(); }

}  // namespace rl
