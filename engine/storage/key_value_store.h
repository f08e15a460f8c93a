#pragma once
// The player's persistent preferences and save data: typed keys in one SQLite database.
//
// Each key remembers the type it was last written with. Reading it as another type gives the
// caller's default (the key is not converted and not touched), the same rule the usual game
// prefs stores follow: GetInt on a key written by SetString answers defaultValue. Writing a
// key with another type replaces both value and type.
//
// Every Set/Delete is its own committed transaction (WAL journal, synchronous=FULL): once the
// call returns, the value survives the process being killed or the power going. A database
// that cannot be opened or fails its check is moved aside as "<file>.corrupt-<timestamp>"
// (never deleted) and a fresh store takes its place; the error is logged.
#include <cstdint>
#include <memory>
#include <string>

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

  void SetInt(const std::string& key, int value);
  void SetInt64(const std::string& key, int64_t value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  const std::string& path() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rl
