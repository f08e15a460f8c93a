/*
 * Works the layer's place out afresh from the background's world position, so no error builds up.
 */
#include "game/run/parallax_layer.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace rl {

void ParallaxLayer::Start() { LateUpdate(); }

void ParallaxLayer::LateUpdate() {
  const GameObject* background = gameObject()->parent();
  if (!background) return;
  const Vec3 at = background->transform().position();
  // At x 450, speed 0.1 and repeat 40, the slide is 45 wrapped to 5.
  const float slide = std::fmod(at.x * speed, repeat);
  transform().SetLocalPosition({-slide, baseY - (at.y - referenceY) * verticalSpeed, 0});
}

}  // namespace rl
