#pragma once
// Keeps only the terrain chunks around the camera alive. Chunks are laid out left to right;
// driving forward switches the next one on once the camera is within SpawnDistance of its
// start and the one behind the previous off, so at most two are active. Driving back past the
// previous chunk's start by less than 20 units brings the one before it back. One step per
// frame at most: the camera never outruns a chunk (chunks are far longer than a frame's travel).
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/session/terrain_streaming.h"

namespace rl {

class TerrainController : public ComponentT<TerrainController, TerrainStreaming> {
 public:
  static constexpr float kBackDistance = 20;

  void Start() override;
  void ProcessTerrain(Vec3 playerPosition) override;
  void RemapRefs(const RefRemapper& r) override {
    r(RepeatPrefabs);
    r(Bound);
    r(Chunks);
  }

  int currentChunkIndex() const { return _currentChunkIndex; }

  int _currentChunkIndex = 0;
  float MinTerrainHeight = 8;
  float SpawnDistance = 25;
  float BoundDistance = 25;
  std::vector<Ref<GameObject>> RepeatPrefabs;
  float PrefabDeltaDistance = 1;
  Ref<GameObject> Bound;
  std::vector<Ref<GameObject>> Chunks;  // ordered by x
  bool TestMode = false;
  Vec3 CarTestPosition{};

 private:
  void SetChunkActive(int index, bool active);
  float ChunkX(int index) const;
};

}  // namespace rl
