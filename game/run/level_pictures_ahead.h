#pragma once
// Makes the level screen's card pictures before that screen first shows, one a frame, so its
// first load does not make them all in one frame (in the page, tens of milliseconds each on a
// phone). Put in the boot scene: it goes with it, and what it has not made by then the level
// screen makes as before.
#include <cstddef>

#include "engine/core/component.h"

namespace rl {

class LevelPicturesAhead : public ComponentT<LevelPicturesAhead> {
 public:
  void Update() override;

 private:
  bool firstFrame_ = true;  // the page's first frame is long enough as it is
  size_t next_ = 0;
  bool done_ = false;
};

}  // namespace rl
