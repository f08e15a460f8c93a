/*
 * Maps an ad type to its enumerator's exact spelling; a number outside the enum gives "Custom".
 */
#include "game/ads/ads_type.h"

namespace rl {

const char* AdsTypeName(AdsType type) {
  switch (type) {
    case AdsType::Intersitial: return "Intersitial";
    case AdsType::Reward: return "Reward";
    case AdsType::Banner: return "Banner";
    case AdsType::CrossPromo: return "CrossPromo";
    case AdsType::Custom: return "Custom";
  }
  return "Custom";
}

}  // namespace rl
