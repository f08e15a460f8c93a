/*
 * Rates a level by the best distance saved for it and translates its name. The cup queries go
 * through ReachedDistance, which asks the inventory service by Id, so this struct holds no
 * progress itself.
 */
#include "game/catalogue/level_info.h"

#include "game/catalogue/catalogue_bridge.h"
#include "game/catalogue/inventory_service.h"

namespace rl {

int32_t LevelInfo::ReachedDistance() const {
  const LevelProgress* progress = InventoryService::Instance()->GetLevelProgress(Id);
  return progress ? progress->ReachedDistance : 0;
}

bool LevelInfo::IsBronzeReached() const { return ReachedDistance() >= BronzeCupDistance; }
bool LevelInfo::IsSilverReached() const { return ReachedDistance() >= SilverCupDistance; }
bool LevelInfo::IsGoldReached() const { return ReachedDistance() >= GoldCupDistance; }

// With marks at 100, 200 and 300, a distance of 250 misses gold, meets silver and gives 2.
int LevelInfo::ReachedCup() const {
  const int32_t reached = ReachedDistance();
  if (reached >= GoldCupDistance) return 3;
  if (reached >= SilverCupDistance) return 2;
  if (reached >= BronzeCupDistance) return 1;
  return 0;
}

std::string LevelInfo::GetLocalizedName() const {
  return CatalogueBridge::Get().LocalizedText(LocalizationKey);
}

}  // namespace rl
