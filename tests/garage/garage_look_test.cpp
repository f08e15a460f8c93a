// The garage as a player sees it at the two landscape phone sizes we lay out for: no control
// overlaps another or leaves the screen, the car stands clear of the panels, and a picture of
// every state (each car, the upgrade panel, each popup, the settings) for looking at. Set
// RIDGELINE_SHOT_DIR to keep the PNGs.
#include "tests/garage/garage_fixture.h"

#include <cstdlib>
#include <vector>

#include "engine/render/camera.h"
#include "engine/testing/look_checks.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/garage/garage_settings_window.h"
#include "game/garage/ui_car_selector.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/wheel_controller.h"
#include "game/widgets/ui_popup_manager.h"

namespace rl::testing {
namespace {

class GarageLookTest : public GarageTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void Shot(const std::string& what) {
    ui::Canvas::ForceUpdateCanvases();
    const auto [w, h] = GetParam();
    RenderModule* render = RenderModule::Current();
    ASSERT_NE(render, nullptr);
    const std::string file =
        "garage_" + std::to_string(w) + "x" + std::to_string(h) + "_" + what + ".png";
    EXPECT_TRUE(SaveLookShot(rt.dataDir(), file));
  }
};

TEST_P(GarageLookTest, EveryStateFitsTheScreenWithoutOverlaps) {
  const auto [w, h] = GetParam();
  Open(w, h);
  const float margin = 20 * static_cast<float>(h) / 1080;
  const size_t cars = CarsSettings::Instance().CarsInfos.size();
  for (size_t i = 0; i < cars; ++i) {
    if (i > 0) garage->NextCar();
    rt.Seconds(1.0);
    ui::Canvas::ForceUpdateCanvases();
    CarController& car = *garage->_carSelector->currentCar();
    SCOPED_TRACE(car.Id);
    std::vector<ScreenBox> boxes;
    for (const char* name : {"SettingsButton", "Balance", "RewardedAdSlot", "CarPanel",
                             "StartButton", "UpgradeEngine", "UpgradeFuel", "PreviousButton",
                             "NextButton", "Locker"})
      if (Shown(name)) boxes.push_back(BoxOf(name));
    EXPECT_EQ(LayoutProblems(boxes, static_cast<float>(w), static_cast<float>(h), margin),
              std::vector<std::string>{});
    // The car's wheels stand clear of every panel and button.
    for (const auto& wheel : car.wheelsControllers()) {
      const Vec2 p = Camera::main()->WorldToScreenPoint(wheel->transform().position());
      EXPECT_GT(p.x, 0);
      for (const ScreenBox& b : boxes) {
        if (b.name == "Locker") continue;
        EXPECT_FALSE(p.x > b.x0 && p.x < b.x1 && p.y > b.y0 && p.y < b.y1)
            << "a wheel under " << b.name;
      }
    }
    Shot(car.Id);
  }

  // Back to the owned rover: its upgrade panel, then the popups of the buy flows.
  for (size_t i = 0; i < cars; ++i) garage->PreviousCar();
  rt.Seconds(0.6);
  ASSERT_TRUE(Click("UpgradeEngine"));
  rt.Seconds(0.3);
  EXPECT_FALSE(BoxOf("UpgradePanel").Overlaps(BoxOf("StartButton")));
  Shot("upgrade_panel");
  ASSERT_TRUE(Click("UpgradePanel/UpgradeButton"));  // 0 coins: the low-balance popup
  rt.Seconds(0.8);
  Shot("popup_low_money_upgrade");
  ASSERT_TRUE(Click("LowMoneyPopup/Ok"));
  rt.Seconds(0.8);
  ASSERT_TRUE(Click("CloseButton"));
  garage->NextCar();
  rt.Seconds(0.6);
  ASSERT_TRUE(Click("CarPanel/BuyButton"));
  rt.Seconds(0.8);
  Shot("popup_low_money_car");
  ASSERT_TRUE(Click("LowMoneyPopup/Ok"));
  rt.Seconds(0.8);
  inventory().GiveCurrency("Coin", 5000);
  rt.Seconds(0.2);
  ASSERT_TRUE(Click("CarPanel/BuyButton"));
  rt.Seconds(0.8);
  Shot("popup_confirm_car");
  ASSERT_TRUE(Click("ConfirmCarPopup/Cancel"));
  rt.Seconds(0.8);
  ASSERT_TRUE(Click("SettingsButton"));
  rt.Seconds(0.2);
  Shot("settings");
}

INSTANTIATE_TEST_SUITE_P(PhoneScreens, GarageLookTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{2400, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" +
                                  std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace rl::testing
