/*
 * Scales a strut along y alone and records the result in _scale; without a strut, nothing changes.
 */
#include "game/vehicle/suspension_upgrade_controller.h"

#include "engine/core/game_object.h"

namespace rl {

void SuspensionItem::UpdateBodyScale(float scale) {
  if (!SuspensionBody) return;
  Vec3 s = SuspensionBody->transform().localScale();
  s.y = scale;
  SuspensionBody->transform().SetLocalScale(s);
  _scale = s;
}

}  // namespace rl
