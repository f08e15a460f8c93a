#pragma once
// Opens a link in the browser (or the app registered for it). The links are set on the
// button where it is placed; none is built into the game.
#include <string>

#include "game/widgets/ui_base_button.h"

namespace rl {

class UIGotoUrlButton : public ComponentT<UIGotoUrlButton, UIBaseButton> {
 public:
  // The link for this platform when set, else the general one.
  const std::string& TargetUrl() const { return _urlAndroid.empty() ? _url : _urlAndroid; }

  std::string _url;
  std::string _urliOS;  // the other mobile build's link; never read here
  std::string _urlAndroid;

 protected:
  void OnClick(const PointerEventData& eventData) override;
};

}  // namespace rl
