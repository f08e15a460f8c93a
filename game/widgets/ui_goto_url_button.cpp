#include "game/widgets/ui_goto_url_button.h"

#include "engine/app/platform.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace rl {

void UIGotoUrlButton::OnClick(const PointerEventData&) {
  const std::string& url = TargetUrl();
  if (url.empty()) {
    Log::Warn("link button '{}' has no link set", gameObject()->name());
    return;
  }
  // The system opener runs whatever it is handed; only web links may reach it.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    Log::Error("link button '{}': \"{}\" is not a web link; not opened", gameObject()->name(), url);
    return;
  }
  Platform::OpenURL(url);
}

}  // namespace rl
