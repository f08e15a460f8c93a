/*
 * Turns the time between frames into a bounded budget for song making.
 */
#include "game/shell/song_slicer.h"

#include <algorithm>

#include "engine/core/time.h"
#include "game/soundbank/soundbank.h"

namespace rl {

// A 20 ms frame gives 5 ms, a 60 ms one is cut from 15 to 10. Unscaled time keeps the budget
// independent of game speed.
void SongSlicer::Update() {
  const float ms = std::clamp(_frameShare * Time::unscaledDeltaTime() * 1000.0f, _minMs, _maxMs);
  soundbank::MakeSongSlices(ms / 1000.0);
}

}  // namespace rl
