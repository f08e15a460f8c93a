#pragma once
// The player's current choice of car and level, kept across scenes and program starts. The
// garage writes the car, the level card the level, and the run reads both. Each write stores
// the entry's id in the key-value store, so the next program start picks the same again.
#include <optional>
#include <string>

#include "game/catalogue/car_info.h"
#include "game/catalogue/level_info.h"

namespace rl {

class GameplayContext {
 public:
  static constexpr const char* kCarIdKey = "GameplayContextCarId";
  static constexpr const char* kLevelIdKey = "GameplayContextLevelId";

  // The shared context; the first use reads both stored ids (an id the catalogue no longer
  // knows leaves that selection empty).
  static GameplayContext& Instance();
  // Replaces the shared context with one holding both entries, both ids written.
  static void Init(const CarInfo& carInfo, const LevelInfo& levelInfo);
  // Set by every construction of a context in this program run.
  static inline bool IsInitialized = false;

  // Null while nothing is selected. The entries are copies: a catalogue reloaded later does
  // not leave the choice dangling.
  const CarInfo* SelectedCar() const { return _selectedCar ? &*_selectedCar : nullptr; }
  const LevelInfo* SelectedLevel() const { return _selectedLevel ? &*_selectedLevel : nullptr; }
  void SetSelectedCar(const CarInfo& car);
  void SetSelectedLevel(const LevelInfo& level);

  // Drops the shared instance and the initialised flag, as a program restart would (tests).
  static void Forget();

  GameplayContext();

 private:
  std::optional<CarInfo> _selectedCar;
  std::optional<LevelInfo> _selectedLevel;
};

}  // namespace rl
