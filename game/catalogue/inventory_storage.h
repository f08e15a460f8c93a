#pragma once
// Where the inventory lives in the key-value store, and how it survives damage.
//
// "Inventory" holds the save text exactly as the game writes it. Beside it, under keys of
// their own, lie a checksum of it ("InventoryChecksum") and the previous good copy with its
// checksum ("InventoryPrevious", "InventoryPreviousChecksum"); one write stores all of them
// in one transaction, so a kill leaves either the old set or the new one.
//
// Reading: the current copy is used when its checksum matches (a save from before checksums
// has none and is read as it is). A current copy that is damaged, missing beside its checksum,
// or unreadable is kept under a backup key, logged, and the previous good copy is used; with
// neither, the game starts from an empty record. (When the file copy below holds the very text
// the current copy's checksum was taken of, that save is used instead: it is newer than the
// previous copy, and the checksum proves it is the one that was damaged.) A row whose type tag was damaged is read by
// its bytes. Backups never go over an earlier one: the first goes to "InventoryBackup", later
// ones to "InventoryBackup2", "InventoryBackup3", ...; a text already kept is not kept twice.
// A text without a checksum that holds anything the record cannot carry (a key the reader
// ignores, say a damaged key name) is kept the same way before the first write replaces it.
// Nothing the player had is destroyed; someone can always recover it by hand.
//
// Both copies live in one database file, so one bad page can take both (or the file's header,
// and the store then starts afresh from the rows it could still read). Every committed save is
// therefore also kept in a file of its own beside the store (InventoryFileCopy). It is read
// only when the store has no copy it can read: both of its copies are damaged, the store
// replaced a damaged file and the save was among the rows lost, or the store's file was lost
// (gone or empty: a storage clean-up, a crash between creating and filling it) and the store
// was created afresh and has deleted nothing since (KeyValueStore::CreatedEmpty). The record read from it is written back into the store at once. A
// store that was there and simply holds no save (a save deleted on purpose) starts empty
// whatever the file holds; a reset removes the file too (KeyValueStore::DeleteAll, the file
// named a companion of the store at start-up).
#include <string>

#include "game/catalogue/inventory.h"

namespace rl {

class KeyValueStore;

class InventoryStorage {
 public:
  static constexpr const char* kKey = "Inventory";
  static constexpr const char* kChecksumKey = "InventoryChecksum";
  static constexpr const char* kPreviousKey = "InventoryPrevious";
  static constexpr const char* kPreviousChecksumKey = "InventoryPreviousChecksum";
  static constexpr const char* kBackupKey = "InventoryBackup";

  static Inventory Load(KeyValueStore& store);
  static void Save(KeyValueStore& store, const Inventory& inventory);
  // The key the next unreadable save would be kept under.
  static std::string NextBackupKey(const KeyValueStore& store);
  // The checksum stored beside a save text.
  static std::string Checksum(const std::string& text);
};

}  // namespace rl
