/*
 * Fills the end-of-run labels and books the run. SetStunts condenses the stunt list into one line;
 * Show writes the other labels, activates the window, then updates progress, currency and
 * statistics in that order. Show pays on each call, so it must be called once per run. ToGarage,
 * Restart and Hide touch neither progress nor coins.
 */
#include "game/hud/ui_result_window_controller.h"

#include <string>

#include "engine/assets/localization.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/label.h"
#include "game/catalogue/inventory_service.h"
#include "game/hud/stunt_text.h"
#include "game/catalogue/level_progress.h"
#include "game/session/gameplay_context.h"
#include "game/shell/analytics_manager.h"
#include "game/shell/app_stat.h"
#include "game/shell/scene_loader.h"
#include "game/shell/scene_names.h"

namespace rl {

void UIResultWindowController::RemapRefs(const RefRemapper& r) {
  r(_distanceText);
  r(_coinsText);
  r(_titleText);
  r(_stuntsText);
}

void UIResultWindowController::SetStunts(const std::vector<Stunt>& stunts) {
  if (!_stuntsText) return;
  // Totals per kind in the order first done: air time adds up its seconds, flips their turns.
  std::vector<Stunt> totals;
  // For Backflip 50, AirTime 20, Backflip 50 coins, the first two open entries and the third is
  // added to the first, giving 100 and 20.
  for (const Stunt& stunt : stunts) {
    Stunt* total = nullptr;
    for (Stunt& t : totals)
      if (t.kind == stunt.kind) total = &t;
    if (!total) {
      totals.push_back(stunt);
      continue;
    }
    // The pointer into totals is still valid here, because the list grows only in the branch
    // above, which ends the pass.
    total->coins += stunt.coins;
    total->turns += stunt.turns;
    total->airSeconds += stunt.airSeconds;
  }
  std::string line;
  // Two spaces go between entries, none before the first.
  for (const Stunt& t : totals) line += (line.empty() ? "" : "  ") + StuntText(t);
  _stuntsText->text = line;
}

namespace {

// The distance always ends in the Cyrillic capital EM, whatever the language.
constexpr const char* kMetreSign = "\xD0\x9C";

// Returns null for a value outside the three cases, and Show then leaves the title's text as it
// was.
const char* TitleKey(GameResult result) {
  switch (result) {
    case GameResult::OutOfFuel: return "ResultOutOfFuel";
    case GameResult::LevelComplete: return "ResultLevelCompleted";
    case GameResult::UpsideDown: return "ResultUpsideDown";
  }
  return nullptr;
}

}  // namespace

void UIResultWindowController::Show(int32_t earnedCoins, int32_t distance,
                                    GameResult levelResult) {
  Localization& texts = Localization::Get();
  if (_coinsText) _coinsText->text = std::to_string(earnedCoins);
  if (_distanceText)
    _distanceText->text =
        texts.Text("ResultDistance") + ": " + std::to_string(distance) + kMetreSign;
  if (const char* key = TitleKey(levelResult); key && _titleText) _titleText->text = texts.Text(key);

  gameObject()->SetActive(true);

  const LevelInfo* level = GameplayContext::Instance().SelectedLevel();
  if (!level) {
    // Without a level there is no best distance to raise; the coins are still the player's.
    Log::Error("Result window: no level selected, the best distance is not kept");
  }
  InventoryService* inventory = InventoryService::Instance();
  if (level) {
    // Only a longer run replaces the stored distance: after 1200, a run of 900 or 1200 changes
    // nothing. A level without a progress record is skipped.
    if (LevelProgress* progress = inventory->GetLevelProgress(level->Id);
        progress && progress->ReachedDistance < distance)
      progress->ReachedDistance = distance;
  }
  // The credit writes the save record, which then also carries the best distance above.
  inventory->GiveCurrency("Coin", earnedCoins);
  AppStat::CompleteGameplaySession();
  // Without a level the event name is the bare prefix, with no id.
  AnalyticsManager::LogEvent(std::string("ComleteLevel") + (level ? level->Id : std::string()),
                             "Result", std::string(GameResultName(levelResult)), "Distance",
                             static_cast<int64_t>(distance));
}

void UIResultWindowController::ToGarage() {
  AnalyticsManager::LogEvent("FinishGotoGarage");
  SceneLoader::Instance()->LoadLevel(scenes::kGarageMenu, true);
}

void UIResultWindowController::Restart() {
  AnalyticsManager::LogEvent("FinishRestart");
  const LevelInfo* level = GameplayContext::Instance().SelectedLevel();
  // The scene name comes from the selected level, so without one there is nothing to load and the
  // window stays up.
  if (!level) {
    Log::Error("Result window: no level selected to restart");
    return;
  }
  SceneLoader::Instance()->LoadLevel(level->SceneName, true);
}

void UIResultWindowController::Hide() { gameObject()->SetActive(false); }

}  // namespace rl
