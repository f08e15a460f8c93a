/*
 * Lets one frame pass, then makes one picture a frame until none is left.
 */
#include "game/run/level_pictures_ahead.h"

#include "game/run/level_picture.h"

namespace rl {

void LevelPicturesAhead::Update() {
  if (done_) return;
  if (firstFrame_) {
    firstFrame_ = false;
    return;
  }
  done_ = !ProvideNextLevelPicture(next_);
}

}  // namespace rl
