// The hooks every subsystem leaves open for the layers above it, installed once at start-up.
// Ads (game/ads), diagnostics and the language switch install theirs here too.
#include <string>
#include <utility>

#include "engine/assets/localization.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/keyboard_focus.h"
#include "game/catalogue/car_info.h"
#include "game/catalogue/catalogue_bridge.h"
#include "game/catalogue/inventory_file_copy.h"
#include "game/catalogue/level_info.h"
#include "game/catalogue/level_scene_names.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/game_script_commands.h"
#include "game/shell/analytics_manager.h"
#include "game/shell/scene_loader.h"
#include "game/shell/scene_names.h"
#include "game/vehicle/car_factory.h"
#include "game/widgets/ui_popup_manager.h"
#include "game/widgets/widget_style.h"

namespace rl {
namespace {

// The buy flows confirm through the scene's popup manager and report to analytics. The popup
// manager belongs to the scene; Instance() reports a scene without one.
CatalogueBridge CatalogueCalls() {
  CatalogueBridge b;
  b.ShowCarConfirmPopup = [](CatalogueBridge::CarCallback open, const CarInfo& car) {
    if (auto* popups = UIPopupManager::Instance())
      popups->ShowConfirmPopup(std::move(open), nullptr, car);
  };
  b.ShowLevelConfirmPopup = [](CatalogueBridge::LevelCallback open, const LevelInfo& level) {
    if (auto* popups = UIPopupManager::Instance())
      popups->ShowConfirmPopup(std::move(open), nullptr, level);
  };
  b.ShowMoneyWarningPopup = [](int64_t delta) {
    if (auto* popups = UIPopupManager::Instance()) popups->ShowMoneyWarningPopup(delta);
  };
  b.LogEvent = [](const std::string& name, const std::string& param, const std::string& value) {
    AnalyticsManager::LogEvent(name, param, AnalyticsValue(value));
  };
  b.LocalizedText = [](const std::string& key) { return Localization::Get().Text(key); };
  return b;
}

}  // namespace

void InstallGameHooks() {
  // Cars: CarInfo::InstantiateCar builds through the vehicle's factory.
  car_factory::Install();
  // Catalogue: purchase popups and analytics events.
  CatalogueBridge::Install(CatalogueCalls());
  // Storage: a data reset (the shell's, before anything reads the store) removes the save's
  // file copy with the keys; left behind, it would bring the old save back after damage.
  KeyValueStore::AddCompanionFile(InventoryFileCopy::kFileName);
  // Shell: the sound manager plays level music in the catalogue's level scenes.
  scenes::SetLevelScenesSource(LevelSceneNames);
  // Input scripts: the autopilot step, the balance in the report, the loader's fade.
  RegisterGameScriptCommands();
  // Keyboard focus: the game's ring, and no key acts while the loader changes scenes (as no
  // button does).
  ui::KeyboardFocus::Current().SetRingStyle(style::FocusRing());
  ui::KeyboardFocus::Current().SetBusyCheck(
      [] { return SceneLoader::Exists() && SceneLoader::Instance()->InProgress(); });
}

}  // namespace rl
