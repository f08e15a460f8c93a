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
  Platform::OpenURL(url);
}

}  // namespace rl
