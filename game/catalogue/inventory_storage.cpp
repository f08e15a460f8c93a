#include "game/catalogue/inventory_storage.h"

#include <zlib.h>

#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "game/catalogue/inventory_file_copy.h"
#include "game/catalogue/inventory_json.h"

namespace rl {
namespace {

// Type tag of a text row in the store (see KeyValueStore).
constexpr int kTextTag = 4;
// One stored copy of the save and what its checksum says about it.
struct Copy {
  std::optional<KeyValueStore::Raw> row;
  std::optional<std::string> checksum;

  bool present() const { return row.has_value(); }
  // Empty when the copy may be read: its checksum matches, or it has none (older saves).
  std::string Damage() const {
    if (!row) return checksum ? "the save is missing beside its checksum" : "no save";
    if (!row->isText) return "the key does not hold a text";
    if (checksum && *checksum != InventoryStorage::Checksum(row->bytes))
      return "the checksum does not match";
    return "";
  }
  bool verified() const { return row && checksum && Damage().empty(); }
};

Copy ReadCopy(const KeyValueStore& store, const char* key, const char* checksumKey) {
  Copy c;
  c.row = store.GetRaw(key);
  if (auto sum = store.GetRaw(checksumKey)) c.checksum = sum->bytes;
  return c;
}

// Keeps `text` under a new backup key unless an earlier backup holds it already; returns the
// key it lies under.
std::string KeepAside(KeyValueStore& store, const std::string& text) {
  std::string key = InventoryStorage::kBackupKey;
  for (int n = 2; store.HasKey(key); ++n) {
    if (auto kept = store.GetRaw(key); kept && kept->bytes == text) return key;
    key = std::string(InventoryStorage::kBackupKey) + std::to_string(n);
  }
  store.SetString(key, text);
  return key;
}

// The record of a copy, or nullopt with `problem` set.
std::optional<Inventory> Parse(const Copy& copy, std::string* problem) {
  *problem = copy.Damage();
  if (!problem->empty()) return std::nullopt;
  try {
    return InventoryJson::Read(copy.row->bytes);
  } catch (const InventoryFormatError& e) {
    *problem = e.what();
    return std::nullopt;
  }
}

// The record kept in the file beside the store, or nullopt with `problem` set (and `absent`,
// when given, saying whether there was simply no file). With `checksum`, only a file holding
// the very text that checksum was taken of is taken.
std::optional<Inventory> FromFileCopy(const KeyValueStore& store, std::string* path,
                                      std::string* problem,
                                      const std::optional<std::string>& checksum, bool* absent) {
  *path = InventoryFileCopy::PathBeside(store);
  if (path->empty()) {
    *problem = "this store has no folder to keep a copy in";
    return std::nullopt;
  }
  auto text = InventoryFileCopy::Read(*path, problem);
  if (absent) *absent = !text && problem->empty();
  if (!text) {
    *problem = problem->empty() ? "there is no copy in " + *path
                                : "the copy in " + *path + " is unusable too: " + *problem;
    return std::nullopt;
  }
  if (checksum && InventoryStorage::Checksum(*text) != *checksum) {
    *problem = "the copy in " + *path + " holds another save";
    return std::nullopt;
  }
  try {
    return InventoryJson::Read(*text);
  } catch (const InventoryFormatError& e) {
    *problem = "the copy in " + *path + " is unreadable too: " + e.what();
    return std::nullopt;
  }
}

// Goes on from the copy beside the store and puts it back into the store at once: a store
// that lost its rows to damage looks like a new player's at the next start. With `checksum`,
// only the very save that checksum was taken of is taken (see FromFileCopy).
std::optional<Inventory> Restore(KeyValueStore& store, const std::string& why,
                                 std::string* problem,
                                 const std::optional<std::string>& checksum = std::nullopt,
                                 bool* absent = nullptr) {
  std::string path;
  auto inventory = FromFileCopy(store, &path, problem, checksum, absent);
  if (!inventory) return std::nullopt;
  Log::Error("{}; using the copy kept in {}{}", why, path, checksum ? ", the same save" : "");
  InventoryStorage::Save(store, *inventory);
  return inventory;
}

// After a save the store has committed, the same text goes into the file beside it. Only
// then: the copy holds the last save that is on the disk, never one still waiting in memory.
// A store whose folder is thrown away at exit (IsDurable false) needs no second copy.
void KeepFileCopy(const KeyValueStore& store, const std::string& text) {
  if (!store.IsDurable() || store.PendingWrites() != 0) return;
  const std::string path = InventoryFileCopy::PathBeside(store);
  if (path.empty()) return;
  std::string problem;
  if (!InventoryFileCopy::Write(path, text, &problem))
    Log::Error("Could not keep the copy of the save beside the store ({}); the store holds it",
               problem);
}

}  // namespace

std::string InventoryStorage::Checksum(const std::string& text) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes at most 4 GiB per call; feed longer texts in pieces.
  for (size_t at = 0; at < text.size();) {
    const size_t n = std::min<size_t>(text.size() - at, 1u << 30);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(text.data() + at), static_cast<uInt>(n));
    at += n;
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "crc32:%08lx", static_cast<unsigned long>(crc));
  return buf;
}

std::string InventoryStorage::NextBackupKey(const KeyValueStore& store) {
  std::string key = kBackupKey;
  for (int n = 2; store.HasKey(key); ++n) key = std::string(kBackupKey) + std::to_string(n);
  return key;
}

Inventory InventoryStorage::Load(KeyValueStore& store) {
  const Copy current = ReadCopy(store, kKey, kChecksumKey);
  const Copy previous = ReadCopy(store, kPreviousKey, kPreviousChecksumKey);
  if (!current.present() && !current.checksum && !previous.present()) {
    // An intact store without a save is a new player's, or one whose save was deleted on
    // purpose: the copy beside it is for a store that lost its rows to damage, or whose file
    // was lost (gone or empty: the store was created from nothing since, and deleted nothing;
    // a new player has no copy).
    const bool damaged = store.RecoveredFromDamage();
    if (!damaged && !store.CreatedEmpty()) return Inventory();
    std::string problem;
    const std::string why = damaged ? "The store was damaged and holds no save"
                                    : "The store's file was missing or empty";
    bool absent = false;
    if (auto inventory = Restore(store, why, &problem, std::nullopt, &absent))
      return *std::move(inventory);
    // A new store with no copy beside it is a new player's: nothing to say.
    if (damaged || !absent)
      Log::Error("{} ({}) and started a new one", why, problem);
    return Inventory();
  }

  std::string problem;
  if (auto inventory = Parse(current, &problem)) {
    const std::string& text = current.row->bytes;
    if (current.row->typeTag != kTextTag)
      Log::Warn("Saved inventory had the type tag {} instead of text; read it by its bytes",
                current.row->typeTag);
    if (!current.checksum && InventoryJson::Write(*inventory) != text) {
      const std::string backup = KeepAside(store, text);
      Log::Warn("Saved inventory holds what the record does not carry (unknown keys or another "
                "layout); kept the original text under \"{}\" before it is rewritten",
                backup);
    }
    return *std::move(inventory);
  }

  std::string kept;
  if (current.present()) kept = "; kept it under \"" + KeepAside(store, current.row->bytes) + "\"";
  // The file beside the store usually holds the very save that was damaged: when its text
  // matches the current copy's checksum it is that save, newer than the previous copy.
  std::string unmatched;
  if (current.checksum)
    if (auto inventory = Restore(store, "Saved inventory unreadable (" + problem + ")" + kept,
                                 &unmatched, current.checksum))
      return *std::move(inventory);
  std::string previousProblem;
  if (auto inventory = Parse(previous, &previousProblem)) {
    Log::Error("Saved inventory unreadable ({}){}; using the previous copy", problem, kept);
    return *std::move(inventory);
  }
  if (previous.present()) {
    KeepAside(store, previous.row->bytes);
    kept += " (the previous copy is unreadable too: " + previousProblem + ")";
  }
  std::string fileProblem;
  if (auto inventory =
          Restore(store, "Saved inventory unreadable (" + problem + ")" + kept, &fileProblem))
    return *std::move(inventory);
  Log::Error("Saved inventory unreadable ({}){}; {}; started a new one", problem, kept,
             fileProblem);
  return Inventory();
}

void InventoryStorage::Save(KeyValueStore& store, const Inventory& inventory) {
  const std::string text = InventoryJson::Write(inventory);
  std::vector<std::pair<std::string, std::string>> writes = {{kKey, text},
                                                             {kChecksumKey, Checksum(text)}};
  // Only a verified copy becomes the previous one: a damaged current copy must never push
  // out the good copy the next start may need.
  const Copy current = ReadCopy(store, kKey, kChecksumKey);
  if (current.verified() && current.row->bytes != text) {
    writes.emplace_back(kPreviousKey, current.row->bytes);
    writes.emplace_back(kPreviousChecksumKey, *current.checksum);
  }
  store.SetStrings(writes);
  KeepFileCopy(store, text);
}

}  // namespace rl
