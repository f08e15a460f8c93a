// The save text as the store holds it: whatever the bytes, the game starts. The reader either
// refuses the text cleanly or gives a record that writes back and reads again to the same
// text; the storage never throws, and a refused text is kept byte for byte.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/storage/key_value_store.h"
#include "game/catalogue/inventory_json.h"
#include "game/catalogue/inventory_storage.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rl::fuzz::Init();
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const std::string written = rl::InventoryJson::Write(rl::InventoryJson::Read(text));
    if (rl::InventoryJson::Write(rl::InventoryJson::Read(written)) != written) std::abort();
  } catch (const rl::InventoryFormatError&) {
    // a clean refusal
  }
  // One store for the whole run: opening one costs more than the rest of an input.
  static rl::KeyValueStore store(":memory:");
  store.DeleteAll();
  store.SetString(rl::InventoryStorage::kKey, text);
  if (size % 2) store.SetString(rl::InventoryStorage::kChecksumKey, rl::InventoryStorage::Checksum(text));
  const rl::Inventory inventory = rl::InventoryStorage::Load(store);
  if (store.GetString(rl::InventoryStorage::kKey) != text) std::abort();
  rl::InventoryStorage::Save(store, inventory);
  return 0;
}
