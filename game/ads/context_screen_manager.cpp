/*
 * Handles the end of the consent screen: ContextComlete removes the screen if there is one, then
 * has the ads manager initialise its services, which also clears its pending flag.
 */
#include "game/ads/context_screen_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/ads/ads_manager.h"
#include "game/ads/context_screen_view.h"

namespace rl {

void ContextScreenManager::RemapRefs(const RefRemapper& r) {
  r(_contextScreen);
  r(contextScreenPrefab);
}

void ContextScreenManager::Start() {
  // There may be no manager yet, so the pointer is checked.
  AdsManager* ads = AdsManager::Instance();
  if (ads && ads->IsPending)
    Log::Info("ContextScreen: the tracking-transparency status is not checked: the platform is "
              "not iOS");
}

void ContextScreenManager::ContextComlete() {
  if (_contextScreen) Destroy(_contextScreen->gameObject());
  if (AdsManager* ads = AdsManager::Instance()) ads->InitServices();
}

}  // namespace rl
