/*
 * Assembles the advertising object and the rewarded-ad button. Options stored by SetAdsOptions
 * wait in one static object until the BuildAdsServices overload without arguments reads them. The
 * build then wires from the bottom up: the network first, the video service that points to it, and
 * the manager that lists the service. The button is built separately and is not linked to these
 * objects here.
 */
#include "game/ads/ads_setup.h"

#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "game/ads/ads_manager.h"
#include "game/ads/context_screen_manager.h"
#include "game/ads/gaming_services_initializer.h"
#include "game/ads/house_ad_network.h"
#include "game/ads/ui_watch_ads_button.h"
#include "game/ads/video_ads_service.h"
#include "game/catalogue/currency_info.h"
#include "game/widgets/widget_style.h"

namespace rl {

namespace {
// A local static is constructed on first use, so options can be set at any time before the build.
AdsOptions& PendingOptions() {
  static AdsOptions options;
  return options;
}
}  // namespace

void SetAdsOptions(AdsOptions options) { PendingOptions() = std::move(options); }

GameObject& BuildAdsServices() { return BuildAdsServices(PendingOptions()); }

GameObject& BuildAdsServices(const AdsOptions& options) {
  // An existing manager wins, and the options of this later call are ignored.
  if (AdsManager* existing = World::Get().FindObjectOfType<AdsManager>())
    return *existing->gameObject();
  GameObject& go = *World::Get().CreateObject("AdsManager");
  DontDestroyOnLoad(&go);

  auto* network = go.AddComponent<HouseAdNetwork>();
  network->_gameId = kAdsGameId;
  network->_placementIds = {kInterstitialPlacement, kRewardedPlacement};
  network->_initLatency = options.initLatency;
  network->_loadLatency = options.loadLatency;
  // Outcome words alone are enough to switch test mode on.
  bool testMode = options.testMode || !options.testOutcomes.empty();
  try {
    // Given words are parsed first choice; test mode without words loads the stored ones; with
    // neither, an empty list is parsed.
    network->_script = ParseHouseAdScript(options.testOutcomes.empty() && testMode
                                              ? LoadHouseAdScriptWords()
                                              : options.testOutcomes);
  } catch (const std::exception& e) {
    // A bad script plays real house ads rather than a test nobody asked for.
    Log::Error("HouseAds: test outcomes ignored: {}", e.what());
    testMode = false;
  }

  auto* service = go.AddComponent<VideoAdsService>();
  service->_androidKey = kAdsGameId;
  service->_androidInterstitialPlacementId = kInterstitialPlacement;
  service->_androidRewardPlacementId = kRewardedPlacement;
  service->_iosKey = "ridgeline-ios";
  service->_iOSInterstitialPlacementId = "Interstitial_iOS";
  service->_iOSRewardPlacementId = "Rewarded_iOS";
  // Read only after the parse above, since a script that fails to parse turns test mode off.
  service->_testMode = testMode;
  service->_network = network;

  auto* manager = go.AddComponent<AdsManager>();
  manager->_adsServices = {service};

  go.AddComponent<GamingServicesInitializer>();
  go.AddComponent<ContextScreenManager>();
  return go;
}

UIWatchAdsButton& BuildWatchAdsButton(GameObject& slot) {
  GameObject& go = ui::CreateUiObject(slot, "WatchAdsButton");
  // The button takes its size from the slot, replacing the default size given by CreateUiObject.
  ui::RectOf(go).StretchToParent();
  auto* face = go.AddComponent<ui::Image>();
  face->shape = ui::ImageShape::RoundedRect;
  face->cornerRadius = 28;
  face->gradient = true;
  face->gradientTop = style::Palette::OrangeTop;
  face->gradientBottom = style::Palette::OrangeBottom;
  face->outlineWidth = 4;
  face->outlineColor = style::Palette::Outline;
  face->shadow = true;
  go.AddComponent<ui::Button>()->targetGraphic = face;

  // A film-strip play mark, then the coins it gives.
  GameObject& play = ui::CreateUiObject(go, "Play", {0, 0.5f}, {62, 0}, {72, 72});
  auto* disc = play.AddComponent<ui::Image>();
  disc->shape = ui::ImageShape::Circle;
  disc->color = style::Palette::Text;
  // The disc and triangle opt out of raycasts, leaving the face as the press target beneath them.
  disc->raycastTarget = false;
  // The 4 units to the right balance the triangle by eye: its centre of mass lies a third of the
  // way from its flat side, left of the middle of its box.
  GameObject& tri = ui::CreateUiObject(play, "Triangle", {0.5f, 0.5f}, {4, 0}, {34, 38});
  auto* triangle = tri.AddComponent<ui::Image>();
  triangle->shape = ui::ImageShape::Polygon;
  // Corners are fractions of the image's rectangle: two on the left edge and one halfway up the
  // right edge, so it points right.
  triangle->polygon = {{0, 0}, {1, 0.5f}, {0, 1}};
  triangle->color = style::Palette::OrangeBottom;
  triangle->raycastTarget = false;
  // "+0" stands only until UpdateLabel runs below.
  ui::Label& value = style::Title(go, "ValueLabel", "+0", {0.5f, 0.5f}, {10, 0}, {190, 90}, 52);
  style::CoinGlyph(go, "Coin", {1, 0.5f}, {-52, 0}, 60);

  auto* button = go.AddComponent<UIWatchAdsButton>();
  button->_currency = CurrencyInfo::Find("Coin");
  button->_valueLabel = &value;
  // Called last, once the currency and the label are both assigned.
  button->UpdateLabel();
  return *button;
}

}  // namespace rl
