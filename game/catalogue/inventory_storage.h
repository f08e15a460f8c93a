#pragma once
// Where the inventory lives in the key-value store, and what happens to a save the game can
// no longer read: its text is moved to a backup key (never over an earlier backup: the first
// goes to "InventoryBackup", later ones to "InventoryBackup2", "InventoryBackup3", ...), the
// error is logged, and the game starts from an empty record. Nothing the player had is
// destroyed; someone can always recover it by hand.
#include <string>

#include "game/catalogue/inventory.h"

namespace rl {

class KeyValueStore;

class InventoryStorage {
 public:
  static constexpr const char* kKey = "Inventory";
  static constexpr const char* kBackupKey = "InventoryBackup";

  static Inventory Load(KeyValueStore& store);
  static void Save(KeyValueStore& store, const Inventory& inventory);
  // The key the next unreadable save would be kept under.
  static std::string NextBackupKey(const KeyValueStore& store);
};

}  // namespace rl
