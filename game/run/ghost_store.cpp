/*
 * Keeps one recording per level as base64 text in the key-value store. Loading and saving share
 * one reader, which undoes the text and then the codec; only loading logs why a stored recording
 * failed. The g_kept flag is shared by the whole process and stops saving, not loading.
 */
#include "game/run/ghost_store.h"

#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "game/run/ghost_codec.h"

namespace rl::ghost_store {

namespace {

bool g_kept = true;

// Reads without logging: saving looks at the stored one too, and its damage was told at load.
std::optional<GhostRecording> Read(const std::string& levelId, std::string* error) {
  KeyValueStore& store = KeyValueStore::Main();
  const std::string key = KeyFor(levelId);
  // A missing key leaves error untouched, which is how Load tells a level without a ghost from a
  // damaged one.
  if (!store.HasKey(key)) return std::nullopt;
  const std::optional<std::string> bytes = ghost_codec::FromText(store.GetString(key));
  if (!bytes) {
    if (error) *error = "not base64 text";
    return std::nullopt;
  }
  return ghost_codec::Decode(*bytes, error);
}

}  // namespace

std::string KeyFor(const std::string& levelId) { return "Ghost_" + levelId; }

std::optional<GhostRecording> Load(const std::string& levelId) {
  std::string error;
  std::optional<GhostRecording> recording = Read(levelId, &error);
  if (!recording && !error.empty())
    Log::Warn("Ghost: the recording of level \"{}\" is not used: {}", levelId, error);
  return recording;
}

void SetKeptForTheNextRun(bool kept) { g_kept = kept; }

bool SaveIfFurther(const std::string& levelId, const GhostRecording& recording) {
  if (!g_kept || recording.poses.empty()) return false;
  // A tie keeps the stored run: with 500 m stored, 500 is refused and 501 replaces it.
  if (const std::optional<GhostRecording> stored = Read(levelId, nullptr);
      stored && stored->distance >= recording.distance)
    return false;
  KeyValueStore::Main().SetString(KeyFor(levelId), ghost_codec::ToText(ghost_codec::Encode(recording)));
  return true;
}

}  // namespace rl::ghost_store
