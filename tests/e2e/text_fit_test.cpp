// Every text of every scene in every language fits its label at 1280x720 and at 2400x1080,
// measured with the real font. The walk is over the game's own registered scenes and every
// label in them, shown or hidden, so screens that are added later are covered as they land;
// the windows whose texts are filled only when they open (popups, the result window) are
// opened in turn. Missing keys show up too: a screen asking for a key no table has fails.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/localization.h"
#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "engine/render/render_module.h"
#include "engine/storage/key_value_store.h"
#include "engine/testing/test_runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/house_ad_overlay.h"
#include "game/catalogue/cars_settings.h"
#include "game/catalogue/level_settings.h"
#include "game/garage/garage_settings_window.h"
#include "game/garage/ui_car_panel_controller.h"
#include "game/garage/ui_upgrade_panel_controller.h"
#include "game/hud/ui_result_window_controller.h"
#include "game/hud/ui_reward_controller.h"
#include "game/run/gameplay_controller.h"
#include "game/run/stunt_detector.h"
#include "game/scenes/game_scenes.h"
#include "game/vehicle/car_template.h"
#include "game/widgets/ui_popup_controller.h"
#include "game/widgets/ui_popup_manager.h"

namespace rl {
namespace {

// Tolerances in canvas units: glyph bearings and outlines may touch the rectangle's edge.
constexpr float kSlack = 2;

std::string PathOf(const GameObject& go) {
  std::string path = go.name();
  for (GameObject* p = go.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

struct FitWalk {
  std::string where;  // resolution, language and scene, for the messages
  std::set<std::string> failures;  // a label seen in several windows is reported once
  int measured = 0;

  // Every label under every canvas of the open scenes, active or not.
  void Check() {
    ui::Canvas::ForceUpdateCanvases();
    for (ui::Label* label : World::Get().FindObjectsOfType<ui::Label>(true)) {
      if (label->text.empty() || !label->rectTransform().canvas()) continue;
      ++measured;
      const Vec2 text = label->preferredSize();
      const Vec2 box = label->rectTransform().size();
      // One line may stand a little taller than its box (the font's line gap); wrapped text and
      // width may not overflow.
      const float lineSlack = label->wrap ? kSlack : label->fontSize * 0.3f + kSlack;
      const bool wide = text.x > box.x + kSlack;
      const bool tall = text.y > box.y + lineSlack;
      if (wide || tall)
        failures.insert(fmt::format("{}: {} \"{}\" is {:.0f}x{:.0f}, its label {:.0f}x{:.0f}", where,
                                       PathOf(*label->gameObject()), label->text, text.x, text.y, box.x,
                                       box.y));
    }
  }
};

// The windows that fill their texts when they open, opened one after another.
void OpenWindows(TestRuntime& rt, FitWalk& walk) {
  if (auto* popups = World::Get().FindObjectOfType<UIPopupManager>()) {
    auto shown = [&](Ref<UIPopupController>& popup) {
      rt.Frames(2);
      walk.Check();
      if (popup) popup->HideInstantly();
      rt.Frames(1);
    };
    popups->ShowMoneyWarningPopup(999999);
    shown(popups->_lowMoneyPopup);
    popups->ShowRatePopup();
    shown(popups->_ratePopup);
    for (const CarInfo& car : CarsSettings::Instance().CarsInfos) {
      popups->ShowConfirmPopup([](const CarInfo&) {}, nullptr, car);
      shown(popups->_cofirmCarPurchasePopup);
    }
    for (const LevelInfo& level : LevelSettings::Instance().LevelsInfo) {
      popups->ShowConfirmPopup([](const LevelInfo&) {}, nullptr, level);
      shown(popups->_cofirmLevelPurchasePopup);
    }
    // Message popups come as "Popup<Name>Title" with "Popup<Name>Text": every such pair.
    Localization& loc = Localization::Get();
    const auto& table = Resources::LoadJson("Localization/" + loc.DefaultLanguage());
    for (const auto& [key, value] : table.items()) {
      const std::string suffix = "Title";
      if (key.rfind("Popup", 0) != 0 || key.size() <= suffix.size() ||
          key.compare(key.size() - suffix.size(), suffix.size(), suffix) != 0)
        continue;
      const std::string textKey = key.substr(0, key.size() - suffix.size()) + "Text";
      if (!table.contains(textKey)) continue;
      popups->ShowMessagePopup(loc.Text(key), loc.Text(textKey));
      shown(popups->_messagePopup);
    }
  }
  // The garage shows one car and one upgrade kind at a time: each in turn.
  if (auto* carPanel = World::Get().FindObjectOfType<UICarPanelController>()) {
    for (const CarInfo& car : CarsSettings::Instance().CarsInfos) {
      carPanel->Show(car);
      rt.Frames(1);
      walk.Check();
    }
  }
  if (auto* upgrades = World::Get().FindObjectOfType<UIUpgradePanelController>(true)) {
    for (int type = 1; type <= 6; ++type) {
      upgrades->Show(CarsSettings::Instance().CarsInfos.front(), static_cast<UpgradeType>(type));
      rt.Frames(1);
      walk.Check();
    }
    upgrades->Hide();
  }
  // The house ad's film names a car the player does not own yet: each car in turn.
  if (World::Get().FindObjectOfType<UICarPanelController>()) {
    for (const CarInfo& car : CarsSettings::Instance().CarsInfos) {
      const CarTemplate look = LoadCarTemplate(car.Id);
      const std::string title =
          fmt::format(fmt::runtime(Localization::Get().Text("AdNewCar")), car.LocalizedName());
      GameObject* ad = BuildHouseAdOverlay(&look, title).gameObject();
      rt.Frames(2);
      walk.Check();
      while (ad->parent()) ad = ad->parent();
      World::Get().Destroy(ad);
      rt.Frames(1);
    }
  }
  if (auto* settings = World::Get().FindObjectOfType<GarageSettingsWindow>()) {
    settings->Open();
    rt.Frames(2);
    walk.Check();
    settings->Close();
  }
  if (auto* reward = World::Get().FindObjectOfType<UIRewardController>()) {
    reward->ShowBronzeCupReward(99999);
    reward->ShowSilverCupReward(99999);
    reward->ShowGoldCupReward(99999);
    rt.Frames(1);
    walk.Check();
    // Every stunt banner with the widest numbers a run gives.
    for (StuntKind kind : {StuntKind::Backflip, StuntKind::Frontflip, StuntKind::DoubleFlip,
                           StuntKind::MultiFlip, StuntKind::AirTime}) {
      Stunt stunt;
      stunt.kind = kind;
      stunt.coins = 9999;
      stunt.turns = 9;
      stunt.airSeconds = 99.9f;
      reward->ShowStuntReward(stunt);
      rt.Frames(1);
      walk.Check();
      if (kind == StuntKind::AirTime) continue;
      // The flip and its air time of one landing, on two lines.
      Stunt air = stunt;
      air.kind = StuntKind::AirTime;
      reward->ShowStuntRewards({stunt, air});
      rt.Frames(1);
      walk.Check();
    }
  }
  if (auto* run = World::Get().FindObjectOfType<GameplayController>(); run && run->_resultWindow) {
    // Every kind of stunt done, with the widest totals.
    std::vector<Stunt> all;
    for (StuntKind kind : {StuntKind::Backflip, StuntKind::Frontflip, StuntKind::DoubleFlip,
                           StuntKind::MultiFlip, StuntKind::AirTime}) {
      Stunt stunt;
      stunt.kind = kind;
      stunt.coins = 9999;
      stunt.turns = 9;
      stunt.airSeconds = 99.9f;
      all.push_back(stunt);
    }
    run->_resultWindow->SetStunts(all);
    for (GameResult result : {GameResult::OutOfFuel, GameResult::LevelComplete, GameResult::UpsideDown}) {
      run->_resultWindow->Show(99999, 99999, result);
      rt.Frames(1);
      walk.Check();
    }
  }
}

struct Resolution {
  int width, height;
};
void PrintTo(const Resolution& r, std::ostream* os) { *os << r.width << "x" << r.height; }

class TextFitTest : public ::testing::TestWithParam<Resolution> {};

TEST_P(TextFitTest, EveryTextFitsItsLabelInEveryLanguage) {
  const Resolution res = GetParam();
  std::vector<std::string> codes;
  {
    TestRuntime probe;
    Localization::Get().Reset();
    codes = Localization::Get().SupportedLanguages();
  }
  std::map<std::string, int> measured;  // labels per scene, over all languages
  std::vector<std::string> failures;
  for (const std::string& code : codes) {
    // A new player per language: a balance grown by the windows opened for another language
    // is not what a player of this one sees.
    TestRuntime rt;
    RenderModule::Current()->SetWindowSize(res.width, res.height);
    RegisterGameScenes(rt.scenes());
    Localization& loc = Localization::Get();
    loc.Reset();
    KeyValueStore::Main().SetString("lang", code);  // the boot scene keeps a stored choice
    loc.SetLanguage(code);
    for (const std::string& scene : rt.scenes().Names()) {
      FitWalk walk{fmt::format("{}x{} {} {}", res.width, res.height, code, scene)};
      rt.scenes().LoadSceneNow(scene);
      rt.Frames(3);
      walk.Check();
      OpenWindows(rt, walk);
      measured[scene] += walk.measured;
      failures.insert(failures.end(), walk.failures.begin(), walk.failures.end());
    }
    EXPECT_EQ(rt.log().Count("no text for key"), 0u) << code << ": a screen asks for a key no table has";
    loc.Reset();
  }
  for (const auto& f : failures) ADD_FAILURE() << f;
  for (const auto& [scene, labels] : measured)
    EXPECT_GT(labels, 0) << scene << ": the walk found no label with a text";
}

INSTANTIATE_TEST_SUITE_P(Screens, TextFitTest, ::testing::Values(Resolution{1280, 720}, Resolution{2400, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace rl
