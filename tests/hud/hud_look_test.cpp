// The HUD over a real level, rendered headless at a 16:9 and a 20:9 phone: everything that
// matters clear of the screen edges, touch targets big enough for a thumb, the pause window
// dimming the run and the result window's panel in the middle. Set RIDGELINE_SHOT_DIR to keep
// the PNGs.
#include <cstdlib>
#include <string>

#include "engine/app/scene_manager.h"
#include "engine/render/render_module.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/hud/ui_pause_window_controller.h"
#include "game/hud/ui_result_window_controller.h"
#include "game/hud/ui_reward_controller.h"
#include "game/run/autopilot.h"
#include "game/run/stunt_detector.h"
#include "game/session/gameplay_context.h"
#include "game/scenes/game_scenes.h"
#include "hud_fixture.h"

namespace rl::testing {
namespace {

// For each screen size the single test loads a level, lets an autopilot drive it and inspects the
// HUD at successive moments: driving, paused, after the bronze cup, during a stunt banner and at
// the result. The stages share one run, so their order matters: the driving picture is the
// reference for the dimmed one, and the run must be continued before the later waits. Positions
// are checked through CanvasRect in canvas units, colours through pixels read back from the
// renderer. Brightness is the plain mean of the three channels, enough to tell darker from lighter
// at one pixel.
float Brightness(Color c) { return (c.r + c.g + c.b) / 3; }

// Does nothing when the variable is unset, so an ordinary run writes no pictures and the checks do
// not depend on them.
void Shoot(const std::string& name) {
  if (const char* dir = std::getenv("RIDGELINE_SHOT_DIR"))
    RenderModule::Current()->SaveScreenshot(std::string(dir) + "/" + name + ".png");
}

// Dividing screen pixels by the canvas scale lets one set of limits serve both screens: at a scale
// of 1.5, 90 pixels become 60 units. A missing widget records a failure and yields an empty
// rectangle, so the remaining checks still run.
Rect CanvasRect(const std::string& widget) {
  GameObject* go = FindWidget(widget);
  EXPECT_NE(go, nullptr) << widget;
  if (!go) return {};
  ui::RectTransform& rect = ui::RectOf(*go);
  const float scale = rect.canvas()->scaleFactor();
  const Rect px = rect.screenRect();
  return {px.x / scale, px.y / scale, px.w / scale, px.h / scale};
}

TEST(HudLookTest, LayoutAndWindowsOverARun) {
  struct Screen {
    int w, h;
  };
  for (const Screen s : {Screen{1280, 720}, Screen{2400, 1080}}) {
    const std::string size = std::to_string(s.w) + "x" + std::to_string(s.h);
    SCOPED_TRACE(size);
    GameplayContext::Forget();
    TestRuntime rt;
    RenderModule* render = RenderModule::Current();
    ASSERT_NE(render, nullptr);
    // Set before the level loads, so the HUD is built at the size under test.
    render->SetWindowSize(s.w, s.h);
    RegisterGameScenes(rt.scenes());
    rt.scenes().LoadSceneNow("Level_Meadow");
    rt.Frames(2);
    auto* run = rt.world().FindObjectOfType<GameplayController>();
    ASSERT_NE(run, nullptr);
    ASSERT_NE(run->car(), nullptr);
    run->gameObject()->AddComponent<Autopilot>()->controller = run;
    rt.Seconds(4);

    // The canvas size is in the same units as CanvasRect, so the right and bottom limits below can
    // be compared directly.
    const Vec2 canvas = ui::RectOf(*FindWidget("RunHud")).size();
    for (const char* widget : {"FuelPanel", "CoinPanel", "TripBar", "CupBanners", "PauseButton",
                               "Tachometer", "DistanceLabel", "BrakePedal", "GasPedal"}) {
      SCOPED_TRACE(widget);
      const Rect r = CanvasRect(widget);
      EXPECT_GE(r.x, 60);
      EXPECT_GE(r.y, 60);
      EXPECT_LE(r.x + r.w, canvas.x - 60);
      EXPECT_LE(r.y + r.h, canvas.y - 60);
    }
    for (const char* target : {"PauseButton", "BrakePedal", "GasPedal"}) {
      SCOPED_TRACE(target);
      const Rect r = CanvasRect(target);
      EXPECT_GE(r.w, 120);
      EXPECT_GE(r.h, 120);
    }
    // The pedals on screen are the ones the touch input shows as held.
    auto* input = run->GetComponent<InputController>();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->_gasPedal.get(), FindWidget("GasPedal")->GetComponent<PedalController>());
    EXPECT_EQ(input->_breakPedal.get(), FindWidget("BrakePedal")->GetComponent<PedalController>());
    // The limit makes the test fail instead of waiting forever if gas is never pressed.
    ASSERT_TRUE(rt.RunUntil([&] { return input->_isGas; }, 60 * 5)) << "the autopilot never gave gas";
    // One more frame lets the pedal's look catch up with the input flag.
    rt.Frame();
    // Compared with the flag rather than with true, since the autopilot may have released the gas
    // during that extra frame.
    EXPECT_EQ(input->_gasPedal->pressed(), input->_isGas);
    EXPECT_EQ(FindWidget("GasPedal/Pressed") != nullptr, input->_isGas) << "pressed look";
    const rl::Image driving = render->ReadPixels();
    Shoot("hud_run_" + size);

    run->Pause();
    rt.Seconds(0.5);
    const rl::Image paused = render->ReadPixels();
    Shoot("hud_pause_" + size);
    // Both pictures are sampled at the same pixel, (640, 60) on the smaller screen and (1200, 90)
    // on the larger.
    EXPECT_LT(Brightness(paused.At(s.w / 2, s.h / 12)), Brightness(driving.At(s.w / 2, s.h / 12)))
        << "the backdrop dims the run";
    for (const char* button : {"ContinueButton", "RestartButton", "ExitButton"}) {
      const Rect r = CanvasRect(std::string("PauseWindow/Panel/") + button);
      EXPECT_GE(r.h, 120) << button;
    }
    ASSERT_TRUE(ClickWidget(rt, "ContinueButton"));
    // The bronze banner drops in under the trip bar, clear of the edges too.
    ASSERT_TRUE(rt.RunUntil([&] { return run->bronzeCupReached() || run->result(); }, 60 * 120));
    rt.Seconds(0.3);
    // The wait above also ends when the run finishes without the cup, so the banner is checked
    // only if it is actually showing.
    if (GameObject* banner = FindWidget("BronzeBanner"); banner && banner->activeInHierarchy()) {
      Shoot("hud_cup_" + size);
      const Rect r = CanvasRect("BronzeBanner");
      EXPECT_GE(r.y, 60);
      EXPECT_LE(r.y + r.h, canvas.y - 60);
    }
    // A stunt banner under the cup slots, clear of the edges and of the trip bar.
    if (!run->result()) {
      // The stunt is made by hand and passed straight to the reward controller, so the check does
      // not rely on the autopilot landing a flip.
      Stunt flip;
      flip.kind = StuntKind::Backflip;
      flip.turns = 1;
      flip.coins = 50;
      run->_uiRewardController->ShowStuntReward(flip);
      rt.Seconds(0.3);
      Shoot("hud_stunt_" + size);
      const Rect r = CanvasRect("StuntBanner");
      EXPECT_GE(r.x, 60);
      EXPECT_LE(r.x + r.w, canvas.x - 60);
      const Rect trip = CanvasRect("TripBar");
      // Passes when the two vertical spans do not cross, whichever of them is higher.
      EXPECT_TRUE(r.y + r.h <= trip.y || r.y >= trip.y + trip.h) << "clear of the trip bar";
      EXPECT_GE(r.y, 60);
      EXPECT_LE(r.y + r.h, canvas.y - 60);
    }
    ASSERT_TRUE(rt.RunUntil([&] { return run->result().has_value(); }, 60 * 240));
    rt.Seconds(0.5);
    const rl::Image result = render->ReadPixels();
    Shoot("hud_result_" + size);
    const Color mid = result.At(s.w / 2, s.h / 2 - s.h / 5);
    // Only blue is compared: 0x44 is 68 of 255, about 0.267, so levels from 53 to 83 pass.
    EXPECT_NEAR(mid.b, 0x44 / 255.0f, 0.06f) << "the navy panel sits in the middle";
    // State and time scale are static and outlive this runtime, so they are put back for the next
    // size and for later tests.
    GameplayController::State = GameplayState::Menu;
    Time::SetTimeScale(1);
  }
}

}  // namespace
}  // namespace rl::testing
