// The run controller: cups one mark per distance growth, the empty-tank wait counted only in
// play, coins and rewards, one ending per run, pause, and leaving a run early.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"
#include "game/catalogue/cars_settings.h"
#include "game/catalogue/inventory_service.h"
#include "game/catalogue/inventory_storage.h"
#include "game/catalogue/level_settings.h"
#include "engine/ui/label.h"
#include "game/hud/run_hud.h"
#include "game/hud/ui_reward_controller.h"
#include "game/hud/stunt_text.h"
#include "game/hud/ui_result_window_controller.h"
#include "game/session/camera_controller.h"
#include "game/session/gameplay_context.h"
#include "game/run/gameplay_controller.h"
#include "game/run/pickup_controllers.h"
#include "game/run/terrain_controller.h"
#include "engine/physics/rigidbody2d.h"
#include "game/shell/analytics_manager.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/wheel_controller.h"
#include "tests/run/run_test_support.h"

namespace rl {
namespace {

using namespace run_test;

struct GameplayTest : ::testing::Test {
  RunStateGuard guard;
  TestRuntime rt;
  GameplayController* run = nullptr;
  std::vector<GameResult> endings;

  void SetUp() override { rt.NewScene(); }

  // A run of the short level with the starter car; the car hangs in the air (no ground), so
  // its own distance never grows and the test moves it by hand.
  void StartRun(float emptyFuelTimeOut = 3, const std::function<void()>& alsoInTheScene = {}) {
    GameObject* go = rt.world().CreateObject("GameplayController");
    run = go->AddComponent<GameplayController>();
    run->_carInfo = StarterCar();
    run->_levelInfo = ShortLevel();
    run->_carStartPosition = {0, 50, 0};
    run->_emptyFuelTimeOut = emptyFuelTimeOut;
    // Only a car with a follow camera counts distance and burns fuel.
    run->_targetCamera = rt.world().CreateObject("Camera")->AddComponent<CameraController>();
    run->OnRunFinished.Subscribe([this](GameResult r) { endings.push_back(r); });
    if (alsoInTheScene) alsoInTheScene();
    rt.Frames(2);  // the controller starts, then the car installs its upgrades
    ASSERT_NE(run->car(), nullptr);
  }
  CarController& car() { return *run->car(); }
};

TEST_F(GameplayTest, StartsAPlayRunAndStoresTheChoiceInTheContext) {
  StartRun();
  EXPECT_EQ(GameplayController::State, GameplayState::Play);
  ASSERT_TRUE(GameplayContext::IsInitialized);
  ASSERT_NE(GameplayContext::Instance().SelectedCar(), nullptr);
  EXPECT_EQ(GameplayContext::Instance().SelectedCar()->Id, StarterCar().Id);
  EXPECT_EQ(GameplayContext::Instance().SelectedLevel()->Id, ShortLevel().Id);
  EXPECT_EQ(run->Coins(), 0);
  EXPECT_GT(car().FuelLevel(), 0);
}

struct CupCase {
  const char* name;
  int32_t storedBest;
  std::vector<int32_t> distances;  // successive growths of the car's best distance
  int32_t coins;
  bool bronze, silver, gold;
  bool finished;
};

// The menus chose another car and level than the scene's own: the run takes the context's.
TEST_F(GameplayTest, TheRunTakesCarAndLevelFromTheContextOverTheScenes) {
  const CarInfo* bike = CarsSettings::Instance().GetCarInfoById("dirtbike");
  const LevelInfo* dunes = LevelSettings::Instance().GetLevelInfoById("dunes");
  ASSERT_TRUE(bike && dunes);
  GameplayContext::Init(*bike, *dunes);
  StartRun();
  EXPECT_EQ(run->_carInfo.Id, "dirtbike");
  EXPECT_EQ(run->_levelInfo.Id, "dunes");
  EXPECT_EQ(run->_levelInfo.GoldCupDistance, dunes->GoldCupDistance) << "the level's marks, not the scene's";
  EXPECT_FLOAT_EQ(car().MaxFuel(), 30) << "the dirtbike's base tank (the rover's holds 40)";
}

TEST_F(GameplayTest, PaysOneMarkPerDistanceGrowth) {
  const CupCase cases[] = {
      {"all three in order", 0, {10, 20, 30}, 950, true, true, true, true},
      {"bronze and silver in one growth: silver at the next metre", 0, {25}, 100, true, false, false, false},
      {"... and paid one metre later", 0, {25, 26}, 350, true, true, false, false},
      {"bronze won before: the first mark handled is silver", 15, {20}, 250, true, true, false, false},
      {"gold won before: the finish pays nothing", 40, {30}, 0, true, true, true, true},
      {"short of every mark", 0, {9}, 0, false, false, false, false},
  };
  for (const CupCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameplayContext::Forget();
    SetBestDistance(ShortLevel().Id, c.storedBest);
    endings.clear();
    StartRun();
    for (int32_t d : c.distances) car().SetDistance(d);
    EXPECT_EQ(run->Coins(), c.coins);
    EXPECT_EQ(run->bronzeCupReached(), c.bronze);
    EXPECT_EQ(run->silverCupReached(), c.silver);
    EXPECT_EQ(run->goldCupReached(), c.gold);
    EXPECT_EQ(!endings.empty(), c.finished);
    if (c.finished) {
      EXPECT_EQ(endings, std::vector<GameResult>{GameResult::LevelComplete});
    }
    World::Get().DestroyImmediate(car().gameObject());
    World::Get().DestroyImmediate(run->gameObject());
    rt.Frame();
  }
}

TEST_F(GameplayTest, CoinsCountTwiceTheirFaceAndRewardsOnce) {
  StartRun();
  CoinController::OnCoinPicked.Invoke(5);
  EXPECT_EQ(run->Coins(), 10);
  car().SetDistance(10);
  EXPECT_EQ(run->Coins(), 110);
}

TEST_F(GameplayTest, AFlipLandedOnTheWheelsPaysIntoTheRunAndIsLogged) {
  StartRun();
  // The car hangs in the air from the start: turn its body once over, then put a wheel down.
  Rigidbody2D& body = *car().rigidbody();
  body.SetFreezeRotation(true);
  for (int i = 1; i <= 60; ++i) {
    body.SetRotation(6.0f * i);
    rt.Frame();
  }
  ASSERT_TRUE(run->stunts().empty()) << "nothing is paid before the landing";
  const int32_t before = run->Coins();
  car().wheelsControllers().front()->_touchCount = 1;
  rt.Frames(3);
  ASSERT_EQ(run->stunts().size(), 2u) << "a backflip and its air time";
  EXPECT_EQ(run->stunts()[0].kind, StuntKind::Backflip);
  EXPECT_EQ(run->stunts()[1].kind, StuntKind::AirTime);
  const int32_t paid = run->stunts()[0].coins + run->stunts()[1].coins;
  EXPECT_EQ(paid, 50 + 10);
  EXPECT_EQ(run->Coins(), before + paid);

  std::vector<std::string> logged;
  for (const auto& e : AnalyticsManager::Outbox())
    if (e.name == "Stunt") logged.push_back(e.parameters);
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(logged[0]), (nlohmann::json{{"Kind", "Backflip"}, {"Value", 50}}));
  EXPECT_EQ(nlohmann::json::parse(logged[1]), (nlohmann::json{{"Kind", "AirTime"}, {"Value", 10}}));
}

// A landing's stunts show in one banner, a line each (one after the other in the slot, the
// air time would hide the flip at once). The run's end hands its stunts to the result window
// before showing it: the line under the coins lists them, one total per kind in the order
// first done; a run without any leaves the line empty (and a line left from before is cleared).
TEST_F(GameplayTest, ALandingsStuntsShareOneBannerAndTheRunsEndListsThemOnTheResultWindow) {
  struct Case {
    const char* name;
    int flips;  // turns of the body in one jump before the landing; -1: no jump at all
  };
  for (const Case c : {Case{"a backflip and its air time", 1}, Case{"no stunt", -1}}) {
    SCOPED_TRACE(c.name);
    GameplayContext::Forget();
    endings.clear();
    StartRun(3, [this] { BuildRunHud(*World::Get().ActiveScene(), *run, nullptr); });
    UIResultWindowController& window = *run->_resultWindow;
    window._stuntsText->text = "left from before";
    if (c.flips >= 0) {
      Rigidbody2D& body = *car().rigidbody();
      body.SetFreezeRotation(true);
      for (int i = 1; i <= 60; ++i) {
        body.SetRotation(6.0f * static_cast<float>(c.flips) * static_cast<float>(i));
        rt.Frame();
      }
      car().wheelsControllers().front()->_touchCount = 1;
      rt.Frames(3);
    }
    car().SetUpsideDown();
    ASSERT_EQ(endings.size(), 1u);
    ASSERT_TRUE(window.gameObject()->activeSelf());
    std::string expected;
    for (const Stunt& s : run->stunts()) expected += (expected.empty() ? "" : "  ") + StuntText(s);
    if (c.flips == 1) {
      ASSERT_EQ(run->stunts().size(), 2u);
      EXPECT_EQ(expected.rfind("Backflip +50  Air ", 0), 0u) << expected;
      EXPECT_EQ(run->_uiRewardController->_stuntLabel->text,
                StuntText(run->stunts()[0]) + "\n" + StuntText(run->stunts()[1]));
    }
    EXPECT_EQ(window._stuntsText->text, expected);
    World::Get().DestroyImmediate(car().gameObject());
    World::Get().DestroyImmediate(run->gameObject());
    World::Get().DestroyImmediate(World::Get().Find("RunHud"));
    rt.Frame();
  }
}

TEST_F(GameplayTest, AnEmptyTankEndsTheRunAfterThreeSecondsOfPlayOnly) {
  StartRun();
  car().SetFuelLevel(0);  // the car keeps reporting an empty tank every frame of play
  rt.Seconds(2.0);
  ASSERT_TRUE(endings.empty());
  run->Pause();
  rt.Seconds(5.0);  // paused time does not count
  EXPECT_TRUE(endings.empty());
  run->Continue();
  rt.Seconds(0.8);
  EXPECT_TRUE(endings.empty());
  rt.Seconds(0.3);
  EXPECT_EQ(endings, std::vector<GameResult>{GameResult::OutOfFuel});
  EXPECT_EQ(GameplayController::State, GameplayState::Finised);
}

TEST_F(GameplayTest, ACanisterWithinTheWaitKeepsTheRunGoing) {
  StartRun();
  car().SetFuelLevel(0);
  rt.Seconds(2.0);
  car().RestoreFuel();
  rt.Seconds(2.0);
  EXPECT_TRUE(endings.empty());
  EXPECT_FLOAT_EQ(run->emptyFuelTimer(), 3);
}

// The real double ending: the car passes the gold mark in the very frame the empty tank's
// wait runs out. The car counts its distance before it burns fuel, so the gold ending comes
// first; the empty tank, and a roof landing after the finish, must not end the run a second
// time (a second result window would credit the coins again).
TEST_F(GameplayTest, OneEndingPerRun) {
  StartRun(3 + 0.5f / 60);  // half a frame over three seconds: the wait ends mid-frame
  car().SetDistance(10);  // bronze and silver before, so the next growth is the gold mark's
  car().SetDistance(20);
  car().SetFuelLevel(0);
  ASSERT_TRUE(rt.RunUntil([&] { return run->emptyFuelTimer() < 1.0f / 60; }, 60 * 5));
  ASSERT_GT(run->emptyFuelTimer(), 0);  // the next frame's burn ends the wait
  ASSERT_TRUE(endings.empty());
  Vec3 at = car().transform().position();
  car().transform().SetPosition({at.x + 35, at.y, at.z});
  rt.Frame();
  EXPECT_EQ(endings, std::vector<GameResult>{GameResult::LevelComplete});
  car().SetUpsideDown();
  rt.Seconds(4.0);
  EXPECT_EQ(endings, std::vector<GameResult>{GameResult::LevelComplete});
  EXPECT_EQ(run->Coins(), 950);
}

TEST_F(GameplayTest, UpsideDownEndsARunInPlay) {
  StartRun();
  car().SetUpsideDown();
  EXPECT_EQ(endings, std::vector<GameResult>{GameResult::UpsideDown});
  EXPECT_EQ(GameplayController::State, GameplayState::Finised);
}

TEST_F(GameplayTest, PauseStopsTimeAndTellsTheCarContinueRestoresIt) {
  StartRun();
  std::vector<bool> heard;
  GameplayController::OnGamePaused.Subscribe([&](bool p) { heard.push_back(p); });
  run->Pause();
  EXPECT_EQ(GameplayController::State, GameplayState::Paused);
  EXPECT_EQ(Time::timeScale(), 0);
  run->Continue();
  run->Continue();  // a second press: play again, time stays at 1
  EXPECT_EQ(GameplayController::State, GameplayState::Play);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(heard, (std::vector<bool>{true, false, false}));
}

// Minimised, unfocused or in the background, a run must not go on burning fuel: it pauses as
// by the pause button and waits for the player to continue when they come back.
TEST_F(GameplayTest, LeavingTheAppPausesTheRunUntilThePlayerContinues) {
  StartRun();
  std::vector<bool> heard;
  GameplayController::OnGamePaused.Subscribe([&](bool p) { heard.push_back(p); });
  rt.app().NotifyPause(true);
  EXPECT_EQ(GameplayController::State, GameplayState::Paused);
  EXPECT_EQ(Time::timeScale(), 0);
  rt.app().NotifyPause(false);
  rt.Seconds(1);
  EXPECT_EQ(GameplayController::State, GameplayState::Paused) << "came back running";
  EXPECT_EQ(Time::timeScale(), 0);
  run->Continue();
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));

  car().SetUpsideDown();  // a finished run stays finished
  rt.app().NotifyPause(true);
  EXPECT_EQ(GameplayController::State, GameplayState::Finised);
}

// A level whose terrain is in test mode starts the car at the test position, on the chunk
// there, and still counts the distance from the level's start.
TEST_F(GameplayTest, TestModeStartsTheCarFurtherOnAndCountsFromTheStart) {
  TerrainController* terrain = nullptr;
  StartRun(3, [&] {
    GameObject* root = rt.world().CreateObject("Terrain");
    terrain = root->AddComponent<TerrainController>();
    for (int i = 0; i < 4; ++i) {
      GameObject* chunk = root->CreateChild("Chunk" + std::to_string(i));
      chunk->transform().SetPosition({60.0f * i, 0, 0});
      terrain->Chunks.push_back(chunk);
    }
    terrain->TestMode = true;
    terrain->CarTestPosition = {130, 40, 0};
  });
  EXPECT_NEAR(car().transform().position().x, 130, 0.01f);
  EXPECT_EQ(terrain->_currentChunkIndex, 2) << "the last chunk not beyond the test position";
  for (int i = 0; i < 4; ++i) EXPECT_EQ(terrain->Chunks[i]->activeSelf(), i == 2) << i;
  rt.Frame();
  EXPECT_EQ(car().Distance(), 130) << "measured from the level's start at x 0";
}

TEST_F(GameplayTest, ExitCreditsTheCoinsKeepsTheBestDistanceAndTheNextRunStartsWithItsCups) {
  StartRun();
  InventoryService* inventory = InventoryService::Instance();
  const int64_t before = inventory->GetCurrencyBalance("Coin");
  CoinController::OnCoinPicked.Invoke(5);
  car().SetDistance(15);  // bronze: +100
  run->Pause();
  run->Exit();
  EXPECT_EQ(GameplayController::State, GameplayState::Menu);
  EXPECT_EQ(inventory->GetCurrencyBalance("Coin"), before + 110);
  EXPECT_EQ(inventory->GetLevelProgress(ShortLevel().Id)->ReachedDistance, 15);

  World::Get().DestroyImmediate(car().gameObject());
  World::Get().DestroyImmediate(run->gameObject());
  Time::SetTimeScale(1);
  StartRun();
  EXPECT_TRUE(run->bronzeCupReached());
  EXPECT_FALSE(run->silverCupReached());
  car().SetDistance(20);
  EXPECT_EQ(run->Coins(), 250) << "bronze is not paid twice";
}

// Leaving early raises the best distance before crediting the coins, so the credit's write of
// the save carries the distance too: a game killed right after Exit or Restart keeps both.
TEST_F(GameplayTest, LeavingARunWritesTheBestDistanceWithTheCredit) {
  for (bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "Restart" : "Exit");
    SetBestDistance(ShortLevel().Id, 0);
    StartRun();
    CoinController::OnCoinPicked.Invoke(5);
    car().SetDistance(restart ? 17 : 15);
    run->Pause();
    if (restart) run->Restart();
    else run->Exit();
    Inventory saved = InventoryStorage::Load(KeyValueStore::Main());
    ASSERT_NE(saved.GetLevelConfig(ShortLevel().Id), nullptr);
    EXPECT_EQ(saved.GetLevelConfig(ShortLevel().Id)->ReachedDistance, restart ? 17 : 15);
    World::Get().DestroyImmediate(car().gameObject());
    World::Get().DestroyImmediate(run->gameObject());
    Time::SetTimeScale(1);
  }
}

TEST_F(GameplayTest, ARunBeingLeftNeverSettlesAgain) {
  // Restart credits the run and starts the next scene's load. Until the old scene goes,
  // nothing may resume the run, end it or credit it again.
  StartRun();
  InventoryService* inventory = InventoryService::Instance();
  const int64_t before = inventory->GetCurrencyBalance("Coin");
  CoinController::OnCoinPicked.Invoke(5);
  car().SetFuelLevel(0);
  rt.Seconds(2.9);  // the empty tank's wait is nearly over
  run->Pause();
  run->Restart();
  EXPECT_EQ(inventory->GetCurrencyBalance("Coin"), before + 10);
  run->Continue();  // what Back used to do during the fade
  rt.Seconds(1.0);
  car().SetUpsideDown();
  for (int32_t d : {10, 20, 30}) car().SetDistance(d);  // up to the gold mark
  run->Restart();
  run->Exit();
  EXPECT_TRUE(endings.empty());
  EXPECT_FALSE(run->result().has_value());
  EXPECT_EQ(GameplayController::State, GameplayState::Paused);
  EXPECT_EQ(inventory->GetCurrencyBalance("Coin"), before + 10) << "paid once, when left";
}

TEST_F(GameplayTest, AStoredChoiceIsTakenAgainAfterARestartAndAStaleIdIsDropped) {
  GameplayContext::Init(StarterCar(), ShortLevel());
  GameplayContext::Forget();  // as after a program restart
  EXPECT_EQ(GameplayContext::Instance().SelectedCar()->Id, StarterCar().Id);
  EXPECT_EQ(GameplayContext::Instance().SelectedLevel()->Id, ShortLevel().Id);

  KeyValueStore::Main().SetString(GameplayContext::kCarIdKey, "scrapped_car");
  GameplayContext::Forget();
  EXPECT_EQ(GameplayContext::Instance().SelectedCar(), nullptr);
  EXPECT_EQ(GameplayContext::Instance().SelectedLevel()->Id, ShortLevel().Id);
}

}  // namespace
}  // namespace rl
