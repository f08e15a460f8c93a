/*
 * Builds a level's first progress entry, taking ownership from the catalogue price.
 */
#include "game/catalogue/level_progress.h"

#include "game/catalogue/level_info.h"

namespace rl {

LevelProgress::LevelProgress(const LevelInfo& levelInfo)
    : Id(levelInfo.Id), State(levelInfo.Price <= 0 ? LevelState::Opened : LevelState::Closed) {}

}  // namespace rl
