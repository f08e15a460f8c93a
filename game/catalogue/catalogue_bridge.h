#pragma once
// The few calls the catalogue makes into screens and services outside it: the purchase
// popups, analytics and text lookup. They go through this table so that the economy can be
// driven without a UI (tests replace an entry, then Reset() restores the real calls).
#include <cstdint>
#include <functional>
#include <string>

namespace rl {

struct CarInfo;
struct LevelInfo;

struct CatalogueBridge {
  using CarCallback = std::function<void(const CarInfo&)>;
  using LevelCallback = std::function<void(const LevelInfo&)>;

  // The car / level confirmation popup: `open` runs when the player confirms; the cancel
  // callback is never given.
  std::function<void(CarCallback open, const CarInfo& car)> ShowCarConfirmPopup;
  std::function<void(LevelCallback open, const LevelInfo& level)> ShowLevelConfirmPopup;
  // The low-balance popup with the coins missing.
  std::function<void(int64_t delta)> ShowMoneyWarningPopup;
  // One analytics event with one text parameter.
  std::function<void(const std::string& eventName, const std::string& paramName,
                     const std::string& paramValue)>
      LogEvent;
  // The text of a localisation key in the current language.
  std::function<std::string(const std::string& key)> LocalizedText;

  static CatalogueBridge& Get();
  // Back to the real calls.
  static void Reset();
};

}  // namespace rl
