/*
 * Answers a tracking request with a warning in the log and changes no state.
 */
#include "game/ads/context_screen_view.h"

#include "engine/core/log.h"

namespace rl {

void ContextScreenView::RequestAuthorizationTracking() {
  Log::Warn("ContextScreen: the native tracking-transparency dialog was requested, but the "
            "platform is not iOS");
}

}  // namespace rl
