/*
 * Reads a level's id from its object's name and switches that object on or off; without an object,
 * Id returns a static string, so the reference stays valid.
 */
#include "game/vehicle/base_upgrade_controller.h"

#include "engine/core/game_object.h"

namespace rl {

const std::string& BaseUpgradeController::Id() const {
  static const std::string kNone;
  return gameObject() ? gameObject()->name() : kNone;
}

void BaseUpgradeController::Disable() {
  if (gameObject()) gameObject()->SetActive(false);
}

void BaseUpgradeController::Enable() {
  if (gameObject()) gameObject()->SetActive(true);
}

}  // namespace rl
