#pragma once
// A stunt as the player reads it, in the chosen language: "Backflip +50", "Air 2.4 s +20".
#include <string>

#include "game/run/stunt_detector.h"

namespace rl {

// The text's key for a kind ("StuntBackflip", ...).
const char* StuntTextKey(StuntKind kind);
// The localised banner text with its numbers filled in.
std::string StuntText(const Stunt& stunt);

}  // namespace rl
