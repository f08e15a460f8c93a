#include "game/run/ground_renderer.h"

#include <algorithm>

#include "engine/app/platform.h"
#include "engine/render/draw_list.h"

namespace rl {

namespace {
// Tufts lean and craters spread a little past their section's columns.
constexpr float kDetailReach = 1.0f;
}  // namespace

void GroundRenderer::SetStretch(std::shared_ptr<const LevelLooks> looks, ground_art::Stretch stretch) {
  _looks = std::move(looks);
  _stretch = std::move(stretch);
  _mesh = nullptr;
}

const GroundMesh* GroundRenderer::mesh() {
  if (!_mesh && _looks) {
    SetMesh(ground_art::Build(*_looks, _stretch));
    _stretch = {};  // only the mesh is needed from now on
  }
  return _mesh.get();
}

void GroundRenderer::Draw(DrawList& list) {
  if (!mesh() || _mesh->sectionCount() == 0) return;
  std::pair<size_t, size_t> range{0, _mesh->sectionCount()};
  const int w = Platform::ScreenWidth(), h = Platform::ScreenHeight();
  const Affine2& t = list.transform();
  if (w > 0 && h > 0 && t.Determinant() != 0) {
    // The screen's corners in the chunk's own units: what lies between them is in view.
    const Affine2 toLocal = t.Inverse();
    float lo = 1e30f, hi = -1e30f;
    for (Vec2 corner : {Vec2{0, 0}, Vec2{static_cast<float>(w), 0}, Vec2{0, static_cast<float>(h)},
                        Vec2{static_cast<float>(w), static_cast<float>(h)}}) {
      const float x = toLocal.Apply(corner).x;
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
    range = ground_art::SectionsIn(*_mesh, lo - kDetailReach, hi + kDetailReach);
  }
  _lastDrawn = range;
  ground_art::Draw(list, *_mesh, range.first, range.second, *_scratch, tint);
}

}  // namespace rl
