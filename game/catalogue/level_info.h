#pragma once
// One level (track) of the catalogue: price, scene and the three cup marks with their
// rewards. The progress queries read the best distance saved for the level each time.
#include <cstdint>
#include <memory>
#include <string>

#include "game/catalogue/currency_info.h"

namespace rl {

struct LevelInfo {
  std::string Id;  // also names the icon "Objects/Levels/<Id>"
  std::string LocalizationKey;
  int32_t Price = 0;
  std::shared_ptr<const CurrencyInfo> Currency;
  std::string SceneName;
  int32_t BronzeCupDistance = 0;
  int32_t BronzeCupReward = 0;
  int32_t SilverCupDistance = 0;
  int32_t SilverCupReward = 0;
  int32_t GoldCupDistance = 0;  // also the length of the level: reaching it completes the run
  int32_t GoldCupReward = 0;

  // Best distance saved for this level (0 with no progress yet; the lookup makes an entry).
  int32_t ReachedDistance() const;
  bool IsBronzeReached() const;
  bool IsSilverReached() const;
  bool IsGoldReached() const;
  // 3 gold, 2 silver, 1 bronze, 0 none; tested from gold down.
  int ReachedCup() const;

  std::string GetLocalizedName() const;
};

}  // namespace rl
