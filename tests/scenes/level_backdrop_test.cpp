// The level screen's live backdrop, as the game wires it: the focused level plays behind the
// carousel with the chosen car, follows the focus through a cross-fade, starts again when its
// run would end, drives without the shared pedals or the run state, and falls back to the
// screen's drawn backdrop when a level cannot be shown.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/shape_renderer.h"
#include "engine/testing/test_runtime.h"
#include "game/catalogue/cars_settings.h"
#include "game/catalogue/level_settings.h"
#include "game/levels/level_menu_scene.h"
#include "game/levels/ui_level_scroll_controller.h"
#include "game/levels/ui_level_view.h"
#include "game/run/ground_renderer.h"
#include "game/run/level_backdrop.h"
#include "game/scenes/game_scenes.h"
#include "game/session/gameplay_context.h"
#include "game/session/input_controller.h"
#include "game/session/run_state.h"
#include "game/vehicle/car_controller.h"

namespace rl {
namespace {

class LevelBackdropTest : public ::testing::Test {
 protected:
  void TearDown() override {
    GameplayContext::Forget();
    LevelSettings::ResetInstance();
  }
  void Open() {
    GameplayContext::Forget();
    RegisterGameScenes(rt.scenes());
    rt.scenes().LoadSceneNow("LevelMenu");
    rt.Frames(3);
    backdrop = World::Get().FindObjectOfType<LevelBackdrop>();
    carousel = World::Get().FindObjectOfType<UILevelScrollController>();
    ASSERT_NE(backdrop, nullptr);
    ASSERT_NE(carousel, nullptr);
  }
  GameObject* StaticBackdrop() const {
    GameObject* canvas = World::Get().Find(kLevelMenuCanvas);
    return canvas ? canvas->Find(kLevelMenuBackground) : nullptr;
  }
  float CarX() const { return backdrop->car() ? backdrop->car()->transform().position().x : -1e9f; }

  TestRuntime rt;
  LevelBackdrop* backdrop = nullptr;
  UILevelScrollController* carousel = nullptr;
};

// The first level plays at once, with the drawn backdrop put away; the car drives off on its
// own throttle while the shared pedals stay released and the run state stays the menu's, so a
// garage car or a run started next finds nothing held.
TEST_F(LevelBackdropTest, TheFocusedLevelPlaysWithItsOwnThrottle) {
  const GameplayState before = RunState::State;
  Open();
  EXPECT_EQ(backdrop->levelId(), "meadow");
  EXPECT_EQ(backdrop->carId(), CarsSettings::Instance().CarsInfos.front().Id);
  ASSERT_NE(StaticBackdrop(), nullptr);
  EXPECT_FALSE(StaticBackdrop()->activeSelf());
  const float start = CarX();
  rt.Seconds(6);
  EXPECT_GT(CarX() - start, 20) << "the autopilot's policy should have driven the car on";
  EXPECT_GT(backdrop->car()->Distance(), 20);
  EXPECT_EQ(InputController::Horizontal, 0.0f);
  EXPECT_EQ(RunState::State, before);
}

// The player's chosen car is the one driven.
TEST_F(LevelBackdropTest, TheChosenCarIsDriven) {
  const CarsSettings& cars = CarsSettings::Instance();
  ASSERT_GE(cars.CarsInfos.size(), 2u);
  GameplayContext::Instance().SetSelectedCar(cars.CarsInfos[1]);
  RegisterGameScenes(rt.scenes());
  rt.scenes().LoadSceneNow("LevelMenu");
  rt.Frames(3);
  backdrop = World::Get().FindObjectOfType<LevelBackdrop>();
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(backdrop->carId(), cars.CarsInfos[1].Id);
  ASSERT_NE(backdrop->car(), nullptr);
  EXPECT_EQ(backdrop->car()->Id, cars.CarsInfos[1].Id);
}

// A new focus changes the level behind a cross-fade: the picture rises over the old level,
// the new one is built under it, and the picture falls away again, each half in a fraction of
// a second.
TEST_F(LevelBackdropTest, AFocusChangeCrossFadesToTheNewLevel) {
  Open();
  carousel->FocusOnViewItem(carousel->items().at(1).get(), true);
  float highest = 0;
  int framesToSwap = 0, between = 0;
  while (backdrop->levelId() != "dunes" && framesToSwap < 120) {
    rt.Frame();
    ++framesToSwap;
    highest = std::max(highest, backdrop->fadeAlpha());
    between += backdrop->fadeAlpha() > 0 && backdrop->fadeAlpha() < 1;
  }
  EXPECT_EQ(backdrop->levelId(), "dunes");
  EXPECT_EQ(highest, 1.0f) << "the new level is built only under the full picture";
  EXPECT_GE(between, 5) << "the old level fades out, it does not cut";
  EXPECT_LE(framesToSwap, 20);
  int framesToClear = 0;
  between = 0;
  while (backdrop->fadeAlpha() > 0 && framesToClear < 120) {
    rt.Frame();
    ++framesToClear;
    between += backdrop->fadeAlpha() > 0 && backdrop->fadeAlpha() < 1;
  }
  EXPECT_EQ(backdrop->fadeAlpha(), 0.0f);
  EXPECT_GE(between, 5) << "the new level fades in";
  EXPECT_LE(framesToClear, 20);
  EXPECT_EQ(backdrop->restarts(), 0);
}

// The carousel stays readable because the live level is dimmed: every shape of it (ground,
// scenery, car) is tinted toward the night navy, a locked level's further, as its card is.
TEST_F(LevelBackdropTest, TheLiveLevelIsDimmedAndALockedOneMore) {
  Open();
  struct Case {
    size_t card;
    const char* level;
    float brightest;  // of the tint's channels
  };
  const Case cases[] = {{0, "meadow", 0.7f}, {1, "dunes", 0.5f}};
  float previous = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    carousel->FocusOnViewItem(carousel->items().at(c.card).get(), true);
    rt.Seconds(1);
    ASSERT_EQ(backdrop->levelId(), c.level);
    const Color tint = backdrop->tint();
    const float brightest = std::max({tint.r, tint.g, tint.b});
    EXPECT_LT(brightest, c.brightest);
    EXPECT_LT(brightest, previous) << "a locked level is dimmed further";
    previous = brightest;
    int shapes = 0;
    for (ShapeRenderer* r : World::Get().FindObjectsOfType<ShapeRenderer>()) {
      ++shapes;
      EXPECT_EQ(r->tint, tint) << r->gameObject()->name();
    }
    EXPECT_GT(shapes, 10);
    int grounds = 0;
    for (GroundRenderer* r : World::Get().FindObjectsOfType<GroundRenderer>()) {
      ++grounds;
      EXPECT_EQ(r->tint, tint) << r->gameObject()->name();
    }
    EXPECT_GT(grounds, 0);
  }
}

// What the car reaches goes as in a run, paying nothing: a coin vanishes, a canister vanishes
// and fills the tank.
TEST_F(LevelBackdropTest, WhatTheCarReachesIsTakenAndACanisterFillsTheTank) {
  Open();
  struct Case {
    const char* prefix;
    bool fillsTheTank;
  };
  // In the order the car meets them on Meadow: the first coin row, then the first canister.
  for (const Case& c : {Case{"Coin", false}, Case{"Fuel", true}}) {
    SCOPED_TRACE(c.prefix);
    CarController* car = backdrop->car();
    ASSERT_NE(car, nullptr);
    GameObject* pickup = nullptr;
    World::Get().ForEachObject([&](GameObject& go) {
      const float x = go.transform().position().x;
      if (go.name().rfind(c.prefix, 0) == 0 && go.activeSelf() && x > CarX() + 5 &&
          (!pickup || x < pickup->transform().position().x))
        pickup = &go;
    });
    ASSERT_NE(pickup, nullptr);
    const float x = pickup->transform().position().x;
    ASSERT_TRUE(rt.RunUntil([&] { return CarX() > x - 4; }, 60 * 40));
    car->SetFuelLevel(1);
    rt.RunUntil([&] { return !pickup->activeSelf() || CarX() > x + 4; }, 60);
    EXPECT_FALSE(pickup->activeSelf());
    EXPECT_EQ(car->FuelLevel() > car->MaxFuel() * 0.9f, c.fillsTheTank);
    EXPECT_EQ(backdrop->restarts(), 0);
    car->RestoreFuel();  // on to the next case without running dry
  }
}

// A run that would end starts again at the level's start, quietly: for the roof, for a dry
// tank, for a car that no longer gets anywhere.
TEST_F(LevelBackdropTest, ARunThatWouldEndStartsAgain) {
  Open();
  struct Case {
    const char* what;
    void (*end)(CarController&);
  };
  const Case cases[] = {
      {"on its roof", [](CarController& car) { car.SetUpsideDown(); }},
      {"a dry tank", [](CarController& car) { car.SetFuelLevel(0); }},
      {"stuck", [](CarController& car) { car.SetOwnThrottle(0); }},
  };
  int restarts = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt.Seconds(3);
    ASSERT_NE(backdrop->car(), nullptr);
    CarController* before = backdrop->car();
    const float startX = CarX();
    // Held there: the case's ending, renewed every frame, until the backdrop starts again.
    const bool restarted = rt.RunUntil(
        [&] {
          if (backdrop->car() == before) {
            c.end(*before);
            if (std::string(c.what) == "stuck") before->transform().SetPosition({startX, 20, 0});
          }
          return backdrop->restarts() > restarts && backdrop->fadeAlpha() == 0;
        },
        60 * 12);
    ASSERT_TRUE(restarted);
    ++restarts;
    EXPECT_EQ(backdrop->levelId(), "meadow");
    ASSERT_NE(backdrop->car(), nullptr);
    EXPECT_LT(CarX(), 10) << "a new car at the start";
  }
}

// A level whose data cannot be read brings the screen's drawn backdrop back, said once in the
// log however long it stays focused; the next level that can be shown plays as usual.
TEST_F(LevelBackdropTest, ALevelThatCannotBeShownBringsBackTheDrawnBackdrop) {
  LevelSettings settings = LevelSettings::Instance();
  LevelInfo ghost = settings.LevelsInfo.front();
  ghost.Id = "ghost";
  ghost.SceneName = "Level_Ghost";
  settings.LevelsInfo.insert(settings.LevelsInfo.begin() + 1, ghost);
  LevelSettings::SetInstance(settings);
  Open();
  EXPECT_EQ(backdrop->levelId(), "meadow");
  EXPECT_FALSE(StaticBackdrop()->activeSelf());
  carousel->FocusOnViewItem(carousel->items().at(1).get(), true);
  rt.Seconds(2);
  EXPECT_EQ(backdrop->levelId(), "");
  EXPECT_EQ(backdrop->car(), nullptr);
  EXPECT_TRUE(StaticBackdrop()->activeSelf());
  EXPECT_EQ(rt.log().Count("level backdrop of \"ghost\""), 1u);
  carousel->FocusOnViewItem(carousel->items().at(2).get(), true);
  rt.Seconds(1);
  EXPECT_EQ(backdrop->levelId(), "dunes");
  EXPECT_FALSE(StaticBackdrop()->activeSelf());
}

}  // namespace
}  // namespace rl
