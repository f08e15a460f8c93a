/*
 * Answers from the live scene manager, loader and world on each call, so the lookups can be polled
 * between frames by a test's RunUntil. Nothing is cached here, and a pointer to a run must not be
 * used once its scene is gone. The settings helper goes through real taps, then checks both the
 * switch and the store.
 */
#include "tests/e2e/game_driving.h"

#include <gtest/gtest.h>

#include "engine/app/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"
#include "engine/testing/test_runtime.h"
#include "engine/testing/ui_driver.h"
#include "game/run/gameplay_controller.h"
#include "game/shell/scene_loader.h"
#include "game/widgets/ui_toggle_switch.h"

namespace rl {

bool InScene(TestRuntime& rt, const std::string& name) {
  Scene* active = rt.scenes().GetActiveScene();
  return active && active->name() == name && !SceneLoader::Instance()->InProgress();
}

GameplayController* PlayingRun() {
  auto* run = World::Get().FindObjectOfType<GameplayController>();
  // State is static, shared by all controllers, so it counts only once one is found.
  return run && GameplayController::State == GameplayState::Play && run->car() ? run : nullptr;
}

GameplayController* PlayingRunLoaded() {
  return SceneLoader::Instance()->InProgress() ? nullptr : PlayingRun();
}

void TurnOffInTheSettings(TestRuntime& rt, const std::string& switchName, const std::string& key) {
  ASSERT_TRUE(ClickWidget(rt, "SettingsButton"));
  rt.Frames(30);
  auto* toggle = World::Get().Find(switchName);
  ASSERT_NE(toggle, nullptr);
  ASSERT_TRUE(toggle->GetComponent<UIToggleSwitch>()->isOn()) << "on until turned off";
  ASSERT_TRUE(ClickWidget(rt, "SettingsWindow/Panel/" + switchName));
  EXPECT_FALSE(toggle->GetComponent<UIToggleSwitch>()->isOn());
  // The default of 1 makes a key that was never written fail too.
  EXPECT_EQ(KeyValueStore::Main().GetInt(key, 1), 0);
  ASSERT_TRUE(ClickWidget(rt, "SettingsWindow/Panel/CloseButton"));
  rt.Frames(30);
}

}  // namespace rl
