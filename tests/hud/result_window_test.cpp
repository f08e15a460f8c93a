// The result window: its texts, and how showing it settles the run.
#include <nlohmann/json.hpp>

#include "engine/storage/key_value_store.h"
#include "engine/testing/ui_driver.h"
#include "game/catalogue/cars_settings.h"
#include "game/catalogue/inventory_service.h"
#include "game/catalogue/level_progress.h"
#include "game/catalogue/level_settings.h"
#include "game/hud/ui_result_window_controller.h"
#include "game/session/gameplay_context.h"
#include "game/shell/analytics_manager.h"
#include "game/shell/app_stat.h"
#include "game/shell/scene_loader.h"
#include "engine/ui/label.h"
#include "hud_fixture.h"

namespace rl::testing {
namespace {

// Runs each test as a rover on the meadow level. The accessors look the window, wallet and level
// record up afresh on every call, so a test sees what Show has just changed, and meadow() hands
// out a reference that the tests also write through.
class ResultTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // Both lookups are dereferenced unchecked, so the two ids must exist in the catalogue. The
    // base SetUp runs first, and TearDown undoes the two steps in reverse.
    GameplayContext::Init(*CarsSettings::Instance().GetCarInfoById("rover"),
                          *LevelSettings::Instance().GetLevelInfoById("meadow"));
  }
  void TearDown() override {
    GameplayContext::Forget();
    HudTest::TearDown();
  }
  UIResultWindowController& window() { return *controller->_resultWindow; }
  int64_t balance() { return InventoryService::Instance()->GetCurrencyBalance("Coin"); }
  LevelProgress& meadow() { return *InventoryService::Instance()->GetLevelProgress("meadow"); }
};

TEST_F(ResultTest, ShowsTheRunAndSettlesIt) {
  struct Case {
    int32_t bestBefore;
    int32_t bestAfter;
  };
  EXPECT_FALSE(window().gameObject()->activeSelf());
  // Holds the expected total across the whole loop: it goes up by one for each Show, so a window
  // that counted a session twice, or only on a new best, would fail.
  int sessions = AppStat::CompletedGameplaySessions();
  // A run of 1234 beats a best of 1000 and replaces it, but leaves a best of 1500 alone.
  for (const Case& c : {Case{1000, 1234}, Case{1500, 1500}}) {
    SCOPED_TRACE(c.bestBefore);
    meadow().ReachedDistance = c.bestBefore;
    // Read again on each pass, because the first pass has already added its 57 coins.
    const int64_t before = balance();
    window().Show(57, 1234, GameResult::OutOfFuel);

    EXPECT_TRUE(window().gameObject()->activeSelf());
    EXPECT_EQ(window()._coinsText->text, "57");
    EXPECT_EQ(window()._distanceText->text, "Distance: 1234\xD0\x9C") << "ends in the Cyrillic EM";
    EXPECT_EQ(window()._titleText->text, "Out of fuel");
    EXPECT_EQ(balance(), before + 57);
    EXPECT_EQ(meadow().ReachedDistance, c.bestAfter);
    EXPECT_EQ(AppStat::CompletedGameplaySessions(), ++sessions);

    // The save on disk already holds both the credit and the best distance.
    const auto saved = nlohmann::json::parse(KeyValueStore::Main().GetString("Inventory"));
    // Searches the dumped text for the number, so the check does not depend on where the save
    // keeps it.
    EXPECT_NE(saved.dump().find(std::to_string(c.bestAfter)), std::string::npos);
    EXPECT_NE(saved.dump().find(std::to_string(before + 57)), std::string::npos);

    const auto outbox = AnalyticsManager::Outbox();
    // Must stop the test here, since back() on an empty outbox is undefined.
    ASSERT_FALSE(outbox.empty());
    EXPECT_EQ(outbox.back().name, "ComleteLevelmeadow");
    // Parsed before comparing, so key order and spacing in the parameter text do not matter.
    EXPECT_EQ(nlohmann::json::parse(outbox.back().parameters),
              (nlohmann::json{{"Result", "OutOfFuel"}, {"Distance", 1234}}));
  }
}

TEST_F(ResultTest, TitleAndEventNameTheEnding) {
  struct Case {
    GameResult result;
    const char* title;
    const char* name;
  };
  for (const Case& c : {Case{GameResult::LevelComplete, "Level complete!", "LevelComplete"},
                        Case{GameResult::UpsideDown, "Upside down", "UpsideDown"}}) {
    SCOPED_TRACE(c.name);
    window().Show(0, 10, c.result);
    EXPECT_EQ(window()._titleText->text, c.title);
    EXPECT_EQ(nlohmann::json::parse(AnalyticsManager::Outbox().back().parameters)["Result"], c.name);
  }
  // An unknown ending leaves the title as it was.
  window().Show(0, 10, static_cast<GameResult>(7));
  // The expected text comes from the last case of the loop above; reordering those cases changes
  // it.
  EXPECT_EQ(window()._titleText->text, "Upside down");
}

TEST_F(ResultTest, ZeroCoinsStillWriteTheSaveAndCountTheSession) {
  // With the key gone beforehand, finding it again proves that Show wrote the save even though the
  // balance did not move.
  KeyValueStore::Main().DeleteKey("Inventory");
  const int sessions = AppStat::CompletedGameplaySessions();
  window().Show(0, 3, GameResult::UpsideDown);
  EXPECT_FALSE(KeyValueStore::Main().GetString("Inventory").empty());
  EXPECT_EQ(AppStat::CompletedGameplaySessions(), sessions + 1);
}

// Each button asks for its own scene, through the loader scene, and credits nothing more. The
// scenes are stand-ins that record what was loaded.
TEST_F(ResultTest, ButtonsLeaveWithoutCreditingAgain) {
  struct Case {
    const char* button;
    const char* event;
    const char* scene;
  };
  for (const char* name : {"Loader", "GarageMenu", "Level_Meadow"})
    rt.scenes().Register(name, [](Scene&) {});
  for (const Case& c : {Case{"ResultWindow/Panel/RestartButton", "FinishRestart", "Level_Meadow"},
                        Case{"ResultWindow/Panel/GarageButton", "FinishGotoGarage", "GarageMenu"}}) {
    SCOPED_TRACE(c.button);
    std::vector<std::string> loaded;
    // The handler holds a reference to this pass's vector, so it has to be unsubscribed before the
    // vector goes out of scope.
    EventToken token = rt.scenes().sceneLoaded.Subscribe(
        [&loaded](Scene* scene, LoadSceneMode) { loaded.push_back(scene->name()); });
    SceneLoader::Instance()->_levelLoaderName = "Loader";
    window().Show(40, 100, GameResult::OutOfFuel);
    // Taken after Show, so the 40 coins are already in it and a later difference could only come
    // from leaving.
    const int64_t credited = balance();
    ASSERT_TRUE(ClickWidget(rt, std::string("RunHud/") + c.button));
    EXPECT_EQ(AnalyticsManager::Outbox().back().name, c.event);
    // The limit turns a load that never ends into a failure instead of a hang.
    ASSERT_TRUE(rt.RunUntil([&] { return !SceneLoader::Instance()->InProgress(); }, 60 * 10));
    EXPECT_EQ(loaded, (std::vector<std::string>{"Loader", c.scene}));
    EXPECT_EQ(balance(), credited);
    token.Unsubscribe();
    // Back to a level scene with the HUD for the next button.
    TearDown();
    // Runs after the last button as well, so that the TearDown gtest calls at the end has a fresh
    // fixture to take down.
    SetUp();
  }
}

}  // namespace
}  // namespace rl::testing
