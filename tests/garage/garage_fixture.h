#pragma once
// The real garage scene over the shipped catalogue, headless, with a fresh save: helpers to
// own cars and upgrade levels before the scene opens and to read what the screen shows.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_module.h"
#include "engine/testing/test_runtime.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/label.h"
#include "game/catalogue/car_config.h"
#include "game/catalogue/cars_settings.h"
#include "game/catalogue/inventory_service.h"
#include "game/garage/garage_scene.h"
#include "game/garage/ui_car_panel_controller.h"
#include "game/garage/ui_car_selector.h"
#include "game/garage/ui_garage_panel_controller.h"
#include "game/garage/ui_upgrade_panel_controller.h"
#include "game/widgets/ui_base_button.h"
#include "game/session/gameplay_context.h"
#include "game/scenes/game_scenes.h"
#include "game/session/run_state.h"

namespace rl::testing {

class GarageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallGameHooks();  // the car factory and the buy flows' popups, as at start-up
    GameplayContext::Forget();
    RunState::State = GameplayState::Menu;
  }
  void TearDown() override { GameplayContext::Forget(); }

  // Builds "GarageMenu" at that screen size and lets it settle.
  void Open(int width = 1280, int height = 720) {
    if (RenderModule* render = RenderModule::Current()) render->SetWindowSize(width, height);
    rt.scenes().Register("GarageMenu", BuildGarageMenu);
    rt.scenes().LoadSceneNow("GarageMenu");
    rt.Frames(3);
    garage = World::Get().FindObjectOfType<UIGaragePanelController>();
    ASSERT_NE(garage, nullptr);
  }

  InventoryService& inventory() { return *InventoryService::Instance(); }
  const CarInfo& car(const std::string& id) { return *CarsSettings::Instance().GetCarInfoById(id); }
  // Owns exactly these levels of one kind ("rover_engine_") of a car.
  void OwnLevels(const std::string& carId, const std::string& kind, std::set<int> levels) {
    CarConfig* config = inventory().inventory().GetCarConfig(carId);
    ASSERT_NE(config, nullptr);
    const std::string prefix = carId + "_" + kind + "_";
    for (UpgradeConfig* u : config->AllUpgrades())
      if (u->Id.rfind(prefix, 0) == 0)
        u->State = levels.count(std::stoi(u->Id.substr(prefix.size()))) ? UpgradeState::Opened
                                                                          : UpgradeState::Closed;
  }
  void OwnCar(const std::string& carId) {
    inventory().inventory().GetCarConfig(carId)->State = CarState::Opened;
  }

  static bool Shown(const std::string& path) {
    GameObject* go = FindWidget(path);
    return go && go->activeInHierarchy();
  }
  static std::string Text(const std::string& path) {
    GameObject* go = FindWidget(path);
    auto* label = go ? go->GetComponent<ui::Label>() : nullptr;
    return label ? label->text : "<no label " + path + ">";
  }
  bool Click(const std::string& path) {
    const bool ok = ClickWidget(rt, path);
    rt.Frames(2);
    return ok;
  }

  TestRuntime rt;
  UIGaragePanelController* garage = nullptr;
};

}  // namespace rl::testing
