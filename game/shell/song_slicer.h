#pragma once
// The page's song making: each frame spends a few milliseconds on the songs asked for
// (soundbank::MakeSongSlices), so making them never holds a frame. The page has one thread; on
// the desktop the songs are made on a worker and nothing is asked for here.
#include "engine/core/component.h"

namespace rl {

class SongSlicer : public ComponentT<SongSlicer> {
 public:
  // Each frame's share. A phone's frame at 60 Hz is 16.7 ms, of which the game's own work in
  // the page takes 2–6 ms: four more keep it on time, and the menu's songs (about 280 ms in
  // one go) are made in a second and a bit.
  float _sliceMs = 4.0f;

  void Update() override;
};

}  // namespace rl
