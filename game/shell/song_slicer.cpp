#include "game/shell/song_slicer.h"

#include "game/soundbank/soundbank.h"

namespace rl {

void SongSlicer::Update() { soundbank::MakeSongSlices(_sliceMs / 1000.0); }

}  // namespace rl
