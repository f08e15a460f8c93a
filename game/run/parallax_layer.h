#pragma once
// One layer of scenery behind the level. It lives under the background, which the follow
// camera keeps centred on the view; the layer slides back by `speed` of the camera's travel
// and wraps every `repeat` units, so far layers crawl and near ones pass quicker. Height
// follows the camera a little less than fully, so hills seem to sink as the car climbs.
#include "engine/core/component.h"

namespace rl {

class ParallaxLayer : public ComponentT<ParallaxLayer> {
 public:
  void Start() override;
  void LateUpdate() override;

  float speed = 0.1f;
  float repeat = 40;
  float baseY = 0;     // local y at the camera's reference height
  float referenceY = 0;  // world y where the layer sits at baseY
  float verticalSpeed = 0.05f;
};

}  // namespace rl
