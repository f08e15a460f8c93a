/*
 * Puts the static run state to fixed values when a guard is made and again when it goes, so
 * subscribers or a paused state cannot reach the next test. ShortLevel edits a copy, leaving the
 * catalogue's own entry unchanged. SetBestDistance writes into the shared inventory's progress,
 * which the guard does not undo.
 */
#include "tests/run/run_test_support.h"

#include "engine/core/time.h"
#include "game/catalogue/cars_settings.h"
#include "game/catalogue/inventory_service.h"
#include "game/catalogue/level_settings.h"
#include "game/session/gameplay_context.h"
#include "game/run/gameplay_controller.h"
#include "game/session/input_controller.h"
#include "game/run/pickup_controllers.h"
#include "game/vehicle/car_factory.h"

namespace rl::run_test {

namespace {
void ResetStatics() {
  GameplayController::State = GameplayState::Menu;
  GameplayController::OnGamePaused.Clear();
  CoinController::OnCoinPicked.Clear();
  InputController::Horizontal = 0;
  InputController::Sensivity = 3;
  Time::SetTimeScale(1);
  GameplayContext::Forget();
}
}  // namespace

RunStateGuard::RunStateGuard() {
  ResetStatics();
  // The destructor resets only the statics, so what is installed here stays installed afterwards.
  car_factory::Install();
}
RunStateGuard::~RunStateGuard() { ResetStatics(); }

LevelInfo ShortLevel() {
  LevelInfo level = LevelSettings::Instance().LevelsInfo.front();
  level.BronzeCupDistance = 10;
  level.BronzeCupReward = 100;
  level.SilverCupDistance = 20;
  level.SilverCupReward = 250;
  level.GoldCupDistance = 30;
  level.GoldCupReward = 600;
  return level;
}

const CarInfo& StarterCar() { return CarsSettings::Instance().CarsInfos.front(); }

void SetBestDistance(const std::string& levelId, int32_t distance) {
  InventoryService::Instance()->GetLevelProgress(levelId)->ReachedDistance = distance;
}

}  // namespace rl::run_test
