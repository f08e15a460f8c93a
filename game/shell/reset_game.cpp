/*
 * Empties the main key-value store in Awake if Reset is set, then logs its path.
 */
#include "game/shell/reset_game.h"

#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"

namespace rl {

void ResetGame::Awake() {
  if (!Reset) return;
  KeyValueStore& store = KeyValueStore::Main();
  store.DeleteAll();
  Log::Warn("every stored value was deleted ({})", store.path());
}

}  // namespace rl
