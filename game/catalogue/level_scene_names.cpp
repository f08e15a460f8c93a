/*
 * Lists the scenes of the level catalogue, with a fixed list to fall back on.
 */
#include "game/catalogue/level_scene_names.h"

#include <exception>

#include "engine/core/log.h"
#include "game/catalogue/level_settings.h"

namespace rl {

std::vector<std::string> LevelSceneNames() {
  try {
    std::vector<std::string> names;
    for (const auto& level : LevelSettings::Instance().LevelsInfo) names.push_back(level.SceneName);
    // An empty list leaves the try block and reaches the same fallback as a caught exception.
    if (!names.empty()) return names;
    Log::Warn("the level catalogue is empty; using the shipped level scenes");
  } catch (const std::exception& e) {
    Log::Error("level catalogue unreadable ({}); using the shipped level scenes", e.what());
  }
  return {"Level_Meadow", "Level_Dunes", "Level_Arctic", "Level_Moon"};
}

}  // namespace rl
