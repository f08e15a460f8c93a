/*
 * Keeps only a small window of the level's chunks active around the player. Start hides them all
 * and shows the current one; ProcessTerrain then moves the window by at most one chunk a call. It
 * relies on Chunks running left to right.
 */
#include "game/run/terrain_controller.h"

#include "engine/core/world.h"
#include "game/session/camera_controller.h"
#include "game/vehicle/car_controller.h"

namespace rl {

void TerrainController::SetChunkActive(int index, bool active) {
  // Out-of-range indices are ignored, so callers can ask for neighbours past either end.
  if (index < 0 || index >= static_cast<int>(Chunks.size())) return;
  if (GameObject* chunk = Chunks[index]) chunk->SetActive(active);
}

float TerrainController::ChunkX(int index) const {
  const GameObject* chunk = Chunks[index];
  return chunk ? chunk->transform().position().x : 0.0f;
}

void TerrainController::Start() {
  if (CameraController::MainCamera) CameraController::MainCamera->SetTerrain(this);
  for (int i = 0; i < static_cast<int>(Chunks.size()); ++i) SetChunkActive(i, false);
  _currentChunkIndex = 0;
  if (TestMode && !Chunks.empty()) {
    // The last chunk starting at or before the test position wins.
    for (int i = 0; i < static_cast<int>(Chunks.size()); ++i)
      if (ChunkX(i) <= CarTestPosition.x) _currentChunkIndex = i;
    if (CarController* car = World::Get().FindObjectOfType<CarController>())
      car->SetTestMode(CarTestPosition);
  }
  SetChunkActive(_currentChunkIndex, true);
}

void TerrainController::ProcessTerrain(Vec3 playerPosition) {
  const int i = _currentChunkIndex;
  const int last = static_cast<int>(Chunks.size()) - 1;
  if (i >= last) return;
  if (ChunkX(i + 1) - playerPosition.x <= SpawnDistance) {
    // From chunk 2 this shows 3 and hides 1, leaving 2 and 3.
    SetChunkActive(i + 1, true);
    SetChunkActive(i - 1, false);
    _currentChunkIndex = i + 1;
  } else if (i >= 1 && playerPosition.x - ChunkX(i - 1) <= kBackDistance) {
    // From chunk 3 this shows 1 and hides 3, leaving 1 and 2.
    SetChunkActive(i - 2, true);
    SetChunkActive(i, false);
    _currentChunkIndex = i - 1;
  }
}

}  // namespace rl
