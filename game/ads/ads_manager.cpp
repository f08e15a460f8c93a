/*
 * Passes ad requests to a list of services, where list order is priority. Start publishes the
 * instance and initialises the services; until then Instance() gives none.
 */
#include "game/ads/ads_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/catalogue/inventory_service.h"

namespace rl {

void AdsManager::Start() {
  DontDestroyOnLoad(gameObject());
  _instance = this;
  InitServices();
}

void AdsManager::InitServices() {
  IsPending = false;
  // A repeated call only clears IsPending, so the services are initialised once.
  if (IsNetworksInitialized) return;
  for (AdsService* service : _adsServices)
    if (service) service->Init();
  IsNetworksInitialized = true;
}

bool AdsManager::ShowAds(AdsType adsType, IAdsListener* listener) {
  Log::Info("Check show ads");
  for (AdsService* service : _adsServices) {
    // Services without a ready ad are passed over. If none has one, the result is false and the
    // listener is not called from here.
    if (!service || !service->IsAdsAvailable(adsType)) continue;
    Log::Info("Try to show ads");
    service->ShowAds(adsType, listener);
    return true;
  }
  return false;
}

void AdsManager::HideAds(AdsType adsType) {
  for (AdsService* service : _adsServices)
    if (service) service->HideAds(adsType);
}

bool AdsManager::IsAdsLoaded(AdsType adsType) {
  for (AdsService* service : _adsServices)
    if (service && service->IsAdsAvailable(adsType)) return true;
  return false;
}

int32_t AdsManager::GetRewardValue() { return InventoryService::Instance()->CurrentRewardValue(); }

}  // namespace rl
