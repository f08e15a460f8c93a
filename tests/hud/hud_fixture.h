#pragma once
// A level scene's HUD without the level: the real HUD builder wired to a run controller and a
// car that never start (their objects stay inactive), so each test drives the car's events
// and the run's calls by hand.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/testing/test_runtime.h"
#include "game/hud/run_hud.h"
#include "game/run/gameplay_controller.h"
#include "game/session/input_controller.h"
#include "game/vehicle/car_controller.h"

namespace rl::testing {

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::SetTimeScale(1);
    GameplayController::State = GameplayState::Play;
    scene = &rt.NewScene("Level");
    GameObject* run = rt.world().CreateObject("GameplayController", scene);
    run->SetActive(false);
    controller = run->AddComponent<GameplayController>();
    input = run->AddComponent<InputController>();
    hud = BuildRunHud(*scene, *controller);
    GameObject* carObject = rt.world().CreateObject("Car", scene);
    carObject->SetActive(false);
    car = carObject->AddComponent<CarController>();
    rt.Frame();
  }
  void TearDown() override {
    Time::SetTimeScale(1);
    GameplayController::State = GameplayState::Menu;
  }

  TestRuntime rt;
  Scene* scene = nullptr;
  GameplayController* controller = nullptr;
  InputController* input = nullptr;
  CarController* car = nullptr;
  RunHud hud;
};

}  // namespace rl::testing
