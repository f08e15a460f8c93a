#pragma once
// The player's choices about how a run looks, set in the garage's settings window and read by
// the run: each a key of its own in the persistent store, apart from the save record.
namespace rl::run_settings {

// Whether a run shows the level's ghost (its best run so far); on until turned off. The best
// run is recorded and kept either way, so turning it back on shows it at once.
constexpr const char* kShowGhostKey = "ShowGhost";
bool ShowGhost();
void SetShowGhost(bool show);

// Whether a hard landing shakes the camera; on until turned off. The thud and the dust stay.
constexpr const char* kCameraShakeKey = "CameraShake";
bool CameraShake();
void SetCameraShake(bool shake);

}  // namespace rl::run_settings
