#pragma once
// The few calls the catalogue makes into screens and services outside it: the purchase
// popups, analytics and text lookup. The popups and analytics sit above the catalogue, so the
// game installs the real calls at start-up (game/scenes); until then a buy asks nobody and is
// refused with an error logged, and events go nowhere. Tests replace an entry, then Reset()
// brings back what was installed.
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
  // The calls the game runs with from now on; an empty entry keeps the unwired default.
  static void Install(CatalogueBridge calls);
  // Back to the installed calls.
  static void Reset();
};

}  // namespace rl
