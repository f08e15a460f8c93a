/*
 * Holds the one shared selection and mirrors its ids in the key-value store. The first Instance()
 * call rebuilds the selection by looking the stored ids up in the two catalogues; the setters
 * update the copy in memory and the stored id together. Init and Forget destroy the old context,
 * so a reference taken from Instance() must not be kept across either call.
 */
#include "game/session/gameplay_context.h"

#include <memory>

#include "engine/storage/key_value_store.h"
#include "game/catalogue/cars_settings.h"
#include "game/catalogue/level_settings.h"

namespace rl {

namespace {
std::unique_ptr<GameplayContext>& Shared() {
  static std::unique_ptr<GameplayContext> instance;
  return instance;
}
}  // namespace

GameplayContext::GameplayContext() { IsInitialized = true; }

GameplayContext& GameplayContext::Instance() {
  auto& shared = Shared();
  if (!shared) {
    shared = std::make_unique<GameplayContext>();
    const KeyValueStore& store = KeyValueStore::Main();
    const std::string carId = store.GetString(kCarIdKey);
    if (!carId.empty())
      if (const CarInfo* car = CarsSettings::Instance().GetCarInfoById(carId))
        shared->_selectedCar = *car;
    const std::string levelId = store.GetString(kLevelIdKey);
    if (!levelId.empty())
      if (const LevelInfo* level = LevelSettings::Instance().GetLevelInfoById(levelId))
        shared->_selectedLevel = *level;
  }
  return *shared;
}

void GameplayContext::Init(const CarInfo& carInfo, const LevelInfo& levelInfo) {
  // Filled before it replaces the shared one, and without Instance(), so the stored ids are not
  // read just to be overwritten.
  auto next = std::make_unique<GameplayContext>();
  next->SetSelectedCar(carInfo);
  next->SetSelectedLevel(levelInfo);
  Shared() = std::move(next);
}

void GameplayContext::SetSelectedCar(const CarInfo& car) {
  _selectedCar = car;
  KeyValueStore::Main().SetString(kCarIdKey, car.Id);
}

void GameplayContext::SetSelectedLevel(const LevelInfo& level) {
  _selectedLevel = level;
  KeyValueStore::Main().SetString(kLevelIdKey, level.Id);
}

// The stored ids stay, so the next Instance() call looks the same choice up again.
void GameplayContext::Forget() {
  Shared().reset();
  IsInitialized = false;
}

}  // namespace rl
