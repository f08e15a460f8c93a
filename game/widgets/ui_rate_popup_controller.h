#pragma once
// Asks the player to rate the game. The rating link is a setting of the scene (read from the
// game's links asset); the game has none built in, and with none set "Rate" opens nothing.
#include <string>

#include "game/widgets/ui_popup_controller.h"

namespace rl {

class UIRatePopupController : public ComponentT<UIRatePopupController, UIPopupController> {
 public:
  static constexpr int kLaterRuns = 12;  // "Later" asks again this many completed runs on

  const std::string& RateUrl() const { return _urlAndroid; }

  void Rate();
  void Never();
  void Later();

  std::string _urlAndroid;
  std::string _urliOS;  // the other mobile build's link; never read here
};

}  // namespace rl
