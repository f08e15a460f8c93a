#include "game/garage/ui_start_button.h"

#include "engine/core/log.h"
#include "game/catalogue/inventory_service.h"
#include "game/catalogue/level_settings.h"
#include "game/session/gameplay_context.h"
#include "game/shell/scene_loader.h"

namespace rl {

namespace {
// Nobody has picked a level yet (a first start that went straight to the garage): the first
// level the player owns, chosen as if its card had been tapped, rather than nothing at all.
const LevelInfo* FirstOwnedLevel() {
  for (const LevelInfo& level : LevelSettings::Instance().LevelsInfo)
    if (InventoryService::Instance()->IsLevelPurchased(level.Id)) return &level;
  return nullptr;
}
}  // namespace

void UIStartButton::OnClick(const PointerEventData&) {
  GameplayContext& context = GameplayContext::Instance();
  if (!context.SelectedLevel()) {
    const LevelInfo* fallback = FirstOwnedLevel();
    if (!fallback) {
      Log::Error("Garage: no level is selected or owned; the start control does nothing");
      return;
    }
    Log::Info("Garage: no level selected; starting \"{}\"", fallback->Id);
    context.SetSelectedLevel(*fallback);
  }
  // The carousel only lets an owned level through to the garage; a stored choice that is
  // not owned (a save rolled back, a level repriced) must not become a free run.
  const LevelInfo& level = *context.SelectedLevel();
  if (!InventoryService::Instance()->IsLevelPurchased(level.Id)) {
    Log::Error("Garage: level \"{}\" is not owned; the start control does nothing", level.Id);
    return;
  }
  SceneLoader::Instance()->LoadLevel(level.SceneName, true);
}

}  // namespace rl
