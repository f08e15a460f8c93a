#pragma once
// Draws one terrain chunk's ground (ground_art.h). The mesh is made once, the first time the
// chunk is drawn (a level's start builds every chunk, most of them far off), and kept; a frame
// only picks the sections in view and moves their points, so the ground costs a frame no more
// for all its tufts, ripples and craters.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/drawable.h"
#include "game/run/ground_art.h"

namespace rl {

class GroundRenderer : public ComponentT<GroundRenderer, Drawable> {
 public:
  // Multiplies every colour (the level screen dims its live level so).
  Color tint = Color::White();

  void SetMesh(GroundMesh mesh) { _mesh = std::make_shared<const GroundMesh>(std::move(mesh)); }
  // What to build the mesh from when it is first wanted (the looks are shared by the chunks).
  void SetStretch(std::shared_ptr<const LevelLooks> looks, ground_art::Stretch stretch);
  // The mesh, built now if it was not yet.
  const GroundMesh* mesh();
  bool built() const { return _mesh != nullptr; }
  // The sections the last frame drew, [first, last).
  std::pair<size_t, size_t> lastDrawn() const { return _lastDrawn; }

  void Draw(DrawList& list) override;

 private:
  std::shared_ptr<const GroundMesh> _mesh;
  std::shared_ptr<const LevelLooks> _looks;
  ground_art::Stretch _stretch;
  std::pair<size_t, size_t> _lastDrawn{0, 0};
  Transient<std::vector<int>> _scratch;
};

}  // namespace rl
