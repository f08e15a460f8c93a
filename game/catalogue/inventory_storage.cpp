#include "game/catalogue/inventory_storage.h"

#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "game/catalogue/inventory_json.h"

namespace rl {
namespace {

// The value of a key written with another type, as text. The store answers the caller's
// default for a type mismatch, so a value is recognised by two different defaults agreeing.
std::string NonTextValue(const KeyValueStore& store, const std::string& key) {
  if (store.GetInt(key, 1) == store.GetInt(key, 2)) return std::to_string(store.GetInt(key, 1));
  if (store.GetInt64(key, 1) == store.GetInt64(key, 2))
    return std::to_string(store.GetInt64(key, 1));
  if (store.GetFloat(key, 1) == store.GetFloat(key, 2))
    return std::to_string(store.GetFloat(key, 1));
  return "";
}

}  // namespace

std::string InventoryStorage::NextBackupKey(const KeyValueStore& store) {
  std::string key = kBackupKey;
  for (int n = 2; store.HasKey(key); ++n) key = std::string(kBackupKey) + std::to_string(n);
  return key;
}

Inventory InventoryStorage::Load(KeyValueStore& store) {
  if (!store.HasKey(kKey)) return Inventory();
  // The store answers the default for a key of another type; two different defaults tell a
  // stored text from a key that holds a number (which is no save we could have written).
  const std::string text = store.GetString(kKey, "");
  const bool isText = !text.empty() || store.GetString(kKey, "?") != "?";
  std::string problem;
  if (isText) {
    try {
      return InventoryJson::Read(text);
    } catch (const InventoryFormatError& e) {
      problem = e.what();
    }
  } else {
    problem = "the key does not hold a text";
  }
  const std::string backup = NextBackupKey(store);
  if (isText)
    store.SetString(backup, text);
  else
    store.SetString(backup, NonTextValue(store, kKey));
  Log::Error("Saved inventory unreadable ({}); kept it under \"{}\" and started a new one", problem,
             backup);
  return Inventory();
}

void InventoryStorage::Save(KeyValueStore& store, const Inventory& inventory) {
  store.SetString(kKey, InventoryJson::Write(inventory));
}

}  // namespace rl
