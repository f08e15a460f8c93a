#pragma once
// What the follow camera needs of the level's terrain: a call each frame with where the camera
// is, so the chunks around it can be switched on and off. The terrain controller implements it.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace rl {

class TerrainStreaming : public Component {
 public:
  virtual void ProcessTerrain(Vec3 playerPosition) = 0;
};

}  // namespace rl
