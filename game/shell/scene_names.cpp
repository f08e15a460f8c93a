/*
 * Holds the replaceable function that supplies level scene names and calls it anew on each
 * request.
 */
#include "game/shell/scene_names.h"

#include <utility>

#include "engine/core/log.h"

namespace rl::scenes {
namespace {

// Built on first use, so it exists however early a source is set.
LevelScenesSource& Source() {
  static LevelScenesSource source;
  return source;
}

}  // namespace

void SetLevelScenesSource(LevelScenesSource source) { Source() = std::move(source); }

std::vector<std::string> LevelScenes() {
  if (!Source()) {
    Log::Warn("no level scene list wired; the shell knows no level scenes");
    return {};
  }
  return Source()();
}

}  // namespace rl::scenes
