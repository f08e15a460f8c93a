/*
 * Drives the pedals of a run with simulated touches and keys and checks the throttle,
 * InputController::Horizontal, which runs from -1 for full brake to 1 for full gas. The fixture
 * builds a new scene with two pedals and their controller. Each test runs one frame before it
 * sends input, so the screen is already measured, then steps more frames and reads the throttle,
 * pedals or controller flags. The throttle, sensitivity and gameplay state are static, so the
 * fixture sets them before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/app/platform.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/testing/test_runtime.h"
#include "game/run/gameplay_controller.h"
#include "game/session/input_controller.h"

namespace rl {
namespace {

// The test screen is 1280 x 720: centre column x = 640, pedal border y = 576 (80 %).
struct PedalTest : ::testing::Test {
  TestRuntime rt;
  InputController* input = nullptr;
  PedalController* gas = nullptr;
  PedalController* brake = nullptr;

  void SetUp() override {
    rt.NewScene();
    Input::Reset();
    GameplayController::State = GameplayState::Play;
    InputController::Horizontal = 0;
    InputController::Sensivity = 3;
    // The batch lives until SetUp returns, so the pictures and pedal pointers below are filled in
    // before the objects become active.
    auto batch = rt.world().DeferActivation();
    gas = Pedal("Gas");
    brake = Pedal("Brake");
    GameObject* go = rt.world().CreateObject("Run");
    input = go->AddComponent<InputController>();
    input->_gasPedal = gas;
    input->_breakPedal = brake;
  }
  void TearDown() override {
    Input::Reset();
    GameplayController::State = GameplayState::Menu;
    InputController::Horizontal = 0;
    InputController::Sensivity = 3;
  }
  PedalController* Pedal(const char* name) {
    GameObject* go = rt.world().CreateObject(name);
    auto* p = go->AddComponent<PedalController>();
    p->_image = go;
    p->_idle = go->CreateChild("Idle");
    p->_pressed = go->CreateChild("Pressed");
    // A new pedal starts released: the idle picture shows and the pressed one is hidden.
    p->_pressed->SetActive(false);
    return p;
  }
};

TEST_F(PedalTest, StartMeasuresTheScreenAndSaysSo) {
  rt.Frame();
  EXPECT_EQ(input->_screenCenter, 640);
  EXPECT_EQ(input->_pedalTopBorder, 576);
  EXPECT_TRUE(rt.log().Contains("Input controller initialized with screen center=640 and top border=576"));
}

// The window shrinks from 1280 x 720 to 640 x 360 during the run: a held gas key (and a
// finger on the right half) must still press the gas, not the brake.
TEST_F(PedalTest, TheZonesFollowAResizedWindow) {
  rt.Frame();
  // The first frame measured a centre of 640, and no point of a 640 pixel wide window lies right
  // of that, so stale zones would leave the gas out of reach.
  Platform::SetScreenSize(640, 360);
  Input::PressKey(SDLK_RIGHT);
  rt.Frames(3);
  EXPECT_TRUE(gas->pressed());
  EXPECT_FALSE(brake->pressed());
  EXPECT_GT(InputController::Horizontal, 0);
  EXPECT_EQ(input->_screenCenter, 320);
  EXPECT_EQ(input->_pedalTopBorder, 288);
  Input::ReleaseKey(SDLK_RIGHT);
  // TearDown does not restore the screen size, so it is put back here.
  Platform::SetScreenSize(1280, 720);
}

TEST_F(PedalTest, GasRampsAtTheSensitivityAndReleasedPedalsDecayAtGravity) {
  rt.Frame();
  Input::TouchDown(0, {1000, 100});
  rt.Frames(10);
  // Ten frames of 3 units per second.
  EXPECT_NEAR(InputController::Horizontal, 10 * 3.0f / 60, 1e-4f);
  EXPECT_TRUE(gas->pressed());
  EXPECT_TRUE(gas->_pressed->activeSelf());
  EXPECT_FALSE(gas->_idle->activeSelf());
  // Forty more frames would add 2 to the 0.5 reached so far; the throttle must stop at 1.
  rt.Frames(40);
  EXPECT_FLOAT_EQ(InputController::Horizontal, 1);
  Input::TouchUp(0);
  rt.Frames(2);
  EXPECT_FALSE(gas->pressed());
  rt.Frames(20);
  EXPECT_FLOAT_EQ(InputController::Horizontal, 0) << "from 1 to 0 in a third of a second";
}

TEST_F(PedalTest, SwitchingToTheBrakeDropsTheThrottleToZeroFirst) {
  rt.Frame();
  // Merely stepping down from 0.8 would leave 0.75 after one frame; -0.05 shows the drop to zero
  // and the first brake step falling in the same frame.
  InputController::Horizontal = 0.8f;
  Input::TouchDown(0, {200, 100});
  rt.Frame();
  EXPECT_NEAR(InputController::Horizontal, -3.0f / 60, 1e-5f);
}

struct TouchCase {
  const char* name;
  Vec2 at;
  bool gas, brake;
};

TEST_F(PedalTest, WhereATouchCounts) {
  const TouchCase cases[] = {
      {"right half is gas", {641, 100}, true, false},
      {"the centre column is brake", {640, 100}, false, true},
      {"left half is brake", {5, 5}, false, true},
      {"above the border is nothing", {1000, 576}, false, false},
      {"just under the border counts", {1000, 575}, true, false},
  };
  rt.Frame();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Input::TouchDown(0, c.at);
    rt.Frames(2);
    // The flags are read, not the throttle, because the throttle carries over from one case to the
    // next.
    EXPECT_EQ(input->_isGas, c.gas);
    EXPECT_EQ(input->_isBreak, c.brake);
    Input::TouchUp(0);
    rt.Frames(2);
  }
}

TEST_F(PedalTest, BrakeWinsWhenBothAreHeld) {
  rt.Frame();
  Input::TouchDown(0, {1100, 100});
  Input::TouchDown(1, {100, 100});
  rt.Frames(31);
  EXPECT_FLOAT_EQ(InputController::Horizontal, -1);
  EXPECT_TRUE(gas->pressed());
  EXPECT_TRUE(brake->pressed());
}

TEST_F(PedalTest, LeavingPlayClearsTheThrottleAtOnce) {
  rt.Frame();
  Input::TouchDown(0, {1100, 100});
  rt.Frames(20);
  ASSERT_GT(InputController::Horizontal, 0.5f);
  GameplayController::State = GameplayState::Paused;
  // The finger is still down, and ordinary decay would take only 0.05 off in one frame, so an
  // exact zero means the value was cleared.
  rt.Frame();
  EXPECT_EQ(InputController::Horizontal, 0);
  EXPECT_FALSE(input->_isGas);
  EXPECT_TRUE(gas->pressed()) << "the pictures keep their last state";
}

}  // namespace
}  // namespace rl
