#pragma once
// The player's persistent preferences and save data: typed keys in one SQLite database.
//
// Each key remembers the type it was last written with. Reading it as another type gives the
// caller's default (the key is not converted and not touched), the same rule the usual game
// prefs stores follow: GetInt on a key written by SetString answers defaultValue. Writing a
// key with another type replaces both value and type.
//
// Every Set/Delete is its own committed transaction (WAL journal, synchronous=FULL): once the
// call returns, the value survives the process being killed or the power going. A write the
// store cannot commit (another process holds the lock, the disk is full) is never dropped: it
// is kept in memory, read back by the getters, logged, and committed with the next write or
// when the store closes. Each commit is announced through Platform::NotifyDataWritten (the
// browser build then copies the data folder to IndexedDB; its journal is the rollback kind).
//
// Opening checks the whole file (integrity_check). A database that cannot be used or fails
// the check is moved aside as "<file>.corrupt-<timestamp>" together with its "-wal" and
// "-shm" files, untouched (never deleted, never checkpointed), every row that can still be
// read is carried into the fresh store that takes its place, and the error is logged. A file
// the game may not read or write, or a folder it may not search, is not damage: it is left
// alone, logged, and the session runs on a store in memory (seeded with what could be read).
//
// In a data folder thrown away at exit (Platform::DataIsThrowaway) the store keeps its rows in
// memory from the start, without a database: the same keys, types and answers, nothing on the
// disk, and it counts as persistent (nothing failed), only not durable. Every store open on
// one such path shares what it holds, which lasts while one of them is open. A database in
// memory (the store a session falls back to) was made by this process, so it is not checked
// for damage as a file is.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rl {

class KeyValueStore {
 public:
  // The game's store: Platform::DataPath() + "prefs.db", opened on first use.
  static KeyValueStore& Main();
  // Closes the game's store; the next Main() opens it again (from the then current data path).
  static void CloseMain();

  explicit KeyValueStore(const std::string& path);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  int GetInt(const std::string& key, int defaultValue = 0) const;
  int64_t GetInt64(const std::string& key, int64_t defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

  // A row as it lies in the file, whatever its type tag says: for recovering a value whose
  // tag was damaged. `bytes` is the value's text (numbers in their decimal form).
  struct Raw {
    int typeTag = 0;
    bool isText = false;  // the value itself is a text (or blob), not a number
    std::string bytes;
  };
  std::optional<Raw> GetRaw(const std::string& key) const;

  void SetInt(const std::string& key, int value);
  void SetInt64(const std::string& key, int64_t value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  // Several texts in one transaction: after a crash either all of them are stored or none.
  void SetStrings(const std::vector<std::pair<std::string, std::string>>& values);

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  // Deletes every key, and first every companion file beside the store's file (below).
  void DeleteAll();

  // A file the game keeps beside every store's database that holds a copy of what the store
  // holds (the save's file copy): DeleteAll removes it too, so that no wiped value can come
  // back from it. Named once at start-up by whoever writes such a file; by name, in the store's
  // folder. A store that runs in memory leaves the files on the disk alone, as it leaves its
  // own file.
  static void AddCompanionFile(const std::string& fileName);

  // False when this session runs on a store in memory because the file could not be used.
  bool IsPersistent() const;
  // Whether a commit reaches the disk and waits for it (not in a throwaway data folder:
  // Platform; there the store is kept in memory).
  bool IsDurable() const;
  // True when opening found the file damaged and started over from the rows that could still
  // be read (the file itself kept aside): a key missing now may have been lost to the damage.
  // DeleteAll clears it, since nothing is then missing by accident.
  bool RecoveredFromDamage() const;
  // True when this store was created from nothing (its file gone, empty, or a database that
  // never got its table: a storage clean-up, a crash between creating and filling it) and
  // nothing has been deleted from it since, in this session or an earlier one. A key missing
  // then was never deleted on purpose, and a copy kept elsewhere (a companion file) may be all
  // that is left of it. Kept in the store itself (a row written with its table), so a session
  // killed before anyone asked does not lose it; DeleteKey and DeleteAll clear it. False for a
  // store that runs in memory.
  bool CreatedEmpty() const;
  // The row that says so (see CreatedEmpty): not for other values.
  static constexpr const char* kCreatedEmptyKey = "(store created empty)";
  // Writes kept in memory because they could not be committed yet.
  size_t PendingWrites() const;

  const std::string& path() const;

  // How long a write waits for another process's lock before it is kept for later.
  static constexpr int kBusyWaitMs = 2000;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rl
