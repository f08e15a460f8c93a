#pragma once
// Builds a scene's popup layer: a canvas above the screens holding the dimming tilt, the five
// popups with their looks, and the manager wired to them. Menu scenes call it once.
#include <string>

namespace rl {

class UIPopupManager;

// The rating link comes from this asset's "RateUrl" (empty: the game has no link yet).
inline constexpr const char* kLinksAsset = "Settings/App/Links";

UIPopupManager& BuildPopupLayer(int sortingOrder = 500);

// The rating link as configured in the links asset; "" when none is set or the asset is
// missing (logged).
std::string ConfiguredRateUrl();

}  // namespace rl
