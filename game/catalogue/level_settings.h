#pragma once
// The catalogue's levels, in carousel order, from "Settings/Levels/LevelSettings".
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/catalogue/level_info.h"

namespace rl {

class LevelSettings {
 public:
  static constexpr const char* kResourcePath = "Settings/Levels/LevelSettings";

  // The loaded asset; loads it on first use (throws AssetError when it cannot).
  static const LevelSettings& Instance();
  // Forgets the loaded asset; the next Instance() reads the file again.
  static void ResetInstance();
  // Puts a catalogue made in code in place of the asset (tests, tools); ResetInstance() goes
  // back to the file.
  static void SetInstance(LevelSettings settings);
  static LevelSettings FromJson(const nlohmann::ordered_json& doc, const std::string& path);

  // First level with that id, or null.
  const LevelInfo* GetLevelInfoById(const std::string& levelId) const;

  std::vector<LevelInfo> LevelsInfo;
};

}  // namespace rl
