#pragma once
// The page's song making: each frame spends a share of its time on the songs asked for
// (soundbank::MakeSongSlices), so making them never holds a frame. The page has one thread; on
// the desktop the songs are made on a worker and nothing is asked for here.
#include "engine/core/component.h"

namespace rl {

class SongSlicer : public ComponentT<SongSlicer> {
 public:
  // A quarter of the time between frames, within these bounds. A phone's frame at 60 Hz is
  // 16.7 ms, of which the game's own work in the page takes 2–6 ms: four more keep it on time,
  // and the menu's songs (about 280 ms in one go) are made in about a second. Frames that come
  // more slowly (a display held back by its fill) have more to spare.
  float _frameShare = 0.25f;
  float _minMs = 4.0f;
  float _maxMs = 10.0f;

  void Update() override;
};

}  // namespace rl
