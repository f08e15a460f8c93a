// What a popup looks like over a real menu: rendered headless, the tilt dimming the screen,
// the navy panel in the middle and the price in gold. Set RIDGELINE_SHOT_DIR to keep the PNG.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/world.h"
#include "engine/render/render_module.h"
#include "engine/testing/test_runtime.h"
#include "game/levels/level_menu_scene.h"
#include "engine/ui/label.h"
#include "game/widgets/ui_low_money_popup_controller.h"
#include "game/widgets/ui_popup_manager.h"
#include "game/widgets/ui_rate_popup_controller.h"

namespace rl {
namespace {

float Brightness(Color c) { return (c.r + c.g + c.b) / 3; }

TEST(PopupLookTest, CarConfirmationOverTheMenu) {
  TestRuntime rt;
  rt.scenes().Register("Menu", BuildLevelMenuScene);
  rt.scenes().LoadSceneNow("Menu");
  rt.Frames(3);
  RenderModule* render = RenderModule::Current();
  ASSERT_NE(render, nullptr);
  const rl::Image before = render->ReadPixels();
  ASSERT_FALSE(before.empty());

  CarInfo car;
  car.Id = "buggy";
  car.Price = 8000;
  UIPopupManager::Instance()->ShowConfirmPopup([](const CarInfo&) {}, nullptr, car);
  rt.Seconds(1.0);
  const rl::Image after = render->ReadPixels();
  const int w = after.width, h = after.height;

  // The tilt darkens what is beneath, away from the popup.
  EXPECT_LT(Brightness(after.At(20, 20)), Brightness(before.At(20, 20)) * 0.7f);
  // The panel's navy fills the middle.
  Color mid = after.At(w / 2, h / 2 + h / 10);
  EXPECT_NEAR(mid.r, 0x1E / 255.0f, 0.05f);
  EXPECT_NEAR(mid.b, 0x44 / 255.0f, 0.05f);
  // Gold price digits somewhere in the middle band.
  int gold = 0;
  for (int y = h * 2 / 5; y < h * 3 / 5; ++y)
    for (int x = w / 3; x < w * 2 / 3; ++x) {
      Color c = after.At(x, y);
      gold += c.r > 0.85f && c.g > 0.65f && c.g < 0.85f && c.b < 0.35f;
    }
  EXPECT_GT(gold, 200) << "no gold price drawn";

  const std::string path = rt.dataDir() + "popup.png";
  EXPECT_TRUE(render->SaveScreenshot(path));
  if (const char* dir = std::getenv("RIDGELINE_SHOT_DIR"))
    render->SaveScreenshot(std::string(dir) + "/popup_car.png");
}

}  // namespace
}  // namespace rl

namespace rl {
namespace {

TEST(PopupLookTest, LowBalanceAndRatePopupsInTheRealLayer) {
  TestRuntime rt;
  rt.scenes().Register("Menu", BuildLevelMenuScene);
  rt.scenes().LoadSceneNow("Menu");
  rt.Frames(2);
  UIPopupManager* popups = UIPopupManager::Instance();
  ASSERT_NE(popups, nullptr);
  popups->ShowMoneyWarningPopup(150);
  auto* low = World::Get().FindObjectOfType<UILowMoneyPopupController>();
  ASSERT_NE(low, nullptr);
  EXPECT_EQ(low->_label->text, "You need 150 more coins. Drive, collect and come back!");
  rt.Seconds(1.0);
  RenderModule* render = RenderModule::Current();
  const char* dir = std::getenv("RIDGELINE_SHOT_DIR");
  if (dir) render->SaveScreenshot(std::string(dir) + "/popup_low_money.png");
  low->Cancel();
  rt.Seconds(1.0);
  EXPECT_EQ(World::Get().FindObjectOfType<UILowMoneyPopupController>(), nullptr);

  popups->ShowRatePopup();
  rt.Seconds(1.0);
  auto* rate = World::Get().FindObjectOfType<UIRatePopupController>();
  ASSERT_NE(rate, nullptr);
  EXPECT_EQ(rate->RateUrl(), "") << "no rating link is built into the game";
  if (dir) render->SaveScreenshot(std::string(dir) + "/popup_rate.png");
}

}  // namespace
}  // namespace rl
