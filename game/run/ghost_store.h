#pragma once
// Where the best run of each level waits for the next: one key of the persistent store per
// level ("Ghost_<levelId>"), apart from the save record, whose format it never touches. A
// recording that does not read back (damaged, cut short, from another version of the game) is
// passed over with a log line and stays where it is until a better run replaces it; nothing
// else of the store is read or written for it.
#include <optional>
#include <string>

#include "game/run/ghost_recording.h"

namespace rl::ghost_store {

std::string KeyFor(const std::string& levelId);

// The level's recording; nothing when there is none or it does not read back (logged).
std::optional<GhostRecording> Load(const std::string& levelId);

// Keeps `recording` as the level's ghost unless the one stored went at least as far. A stored
// one that does not read back counts as none. True when written.
bool SaveIfFurther(const std::string& levelId, const GhostRecording& recording);

// Whether a better run is kept for the next one (yes unless told). A process that ends with its
// one run in a folder thrown away at exit (an autopilot run) has no next run to ride beside:
// SaveIfFurther then encodes and stores nothing.
void SetKeptForTheNextRun(bool kept);

}  // namespace rl::ghost_store
