/*
 * Stores each choice as 1 or 0 in the main key-value store; a missing key reads as 1, and any
 * nonzero value as on.
 */
#include "game/session/run_settings.h"

#include "engine/storage/key_value_store.h"

namespace rl::run_settings {

bool ShowGhost() { return KeyValueStore::Main().GetInt(kShowGhostKey, 1) != 0; }

void SetShowGhost(bool show) { KeyValueStore::Main().SetInt(kShowGhostKey, show ? 1 : 0); }

bool CameraShake() { return KeyValueStore::Main().GetInt(kCameraShakeKey, 1) != 0; }

void SetCameraShake(bool shake) { KeyValueStore::Main().SetInt(kCameraShakeKey, shake ? 1 : 0); }

}  // namespace rl::run_settings
