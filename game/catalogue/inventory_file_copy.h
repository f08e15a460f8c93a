#pragma once
// The save's copy outside the database: "inventory.sav" beside the store's file, in the data
// folder. The store keeps two copies of the save, but both live in one SQLite file, and one
// bad page of it (or of its header) can take both; a file of its own survives that. It is
// replaced whole and at once (AtomicFile) after every save the store has committed, and it is
// read only when the store has no copy it can read: the database stays the primary. The game
// names it a companion file of the store (KeyValueStore::AddCompanionFile) at start-up, so
// that a data reset removes it with the store's keys.
//
// Layout: one header line, then the save text exactly as the store holds it under
// "Inventory":
//   RidgelineInventory 1 <length of the text in bytes> crc32:xxxxxxxx\n<text>
// The number after the name is the layout's version. A file with another version, or whose
// length or checksum does not match its text, is recognised as unusable, logged, and left as
// it is (the next save replaces it).
#include <optional>
#include <string>

namespace rl {

class KeyValueStore;

class InventoryFileCopy {
 public:
  static constexpr const char* kFileName = "inventory.sav";
  static constexpr const char* kMagic = "RidgelineInventory";
  static constexpr int kVersion = 1;

  // The copy's place beside the store's database; "" for a store that lives in memory.
  static std::string PathBeside(const KeyValueStore& store);

  static std::string Encode(const std::string& text);
  // The text of a file's bytes, or nullopt with `problem` saying why it cannot be used.
  static std::optional<std::string> Decode(const std::string& bytes, std::string* problem);

  // The text kept at `path`; nullopt with `problem` set when the file is unusable, and with
  // `problem` empty when there is none.
  static std::optional<std::string> Read(const std::string& path, std::string* problem);
  // Replaces the copy at `path` with `text` unless it holds exactly that already. False with
  // `problem` set when it could not be written; the file then holds what it held before.
  static bool Write(const std::string& path, const std::string& text, std::string* problem);
};

}  // namespace rl
