#pragma once
// The ground of a stretch of level as flat-coloured triangles, built once and then drawn every
// frame with no more work than moving its points: the deep fill, the strata that darken it
// with depth, the surface band with its dark edge, and the band's details in the level's style
// (grass tufts; sand ripple marks; a snow crust with lumps and drips; moon dust with small
// craters and pebbles; glints on ice).
//
// Flat colours only: the software fill draws a flat run as a few tall rectangles, where a
// gradient costs a row each. The geometry is cut into sections a few metres long and every
// layer keeps its sections in x order, so the sections in view are one contiguous range of
// every layer: a frame hands the draw list one call per layer for only what it sees.
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "game/run/level_data.h"

namespace rl {

class DrawList;

struct GroundLayer {
  Color color;
  std::vector<Vec2> points;
  std::vector<int> indices;     // into points, three per triangle
  // Per section, then one past the last: section s owns points [firstPoint[s], firstPoint[s+1])
  // and indices [firstIndex[s], firstIndex[s+1]).
  std::vector<int> firstPoint;
  std::vector<int> firstIndex;
};

struct GroundMesh {
  std::vector<float> sectionStart;  // x where each section starts, then where the last ends
  std::vector<GroundLayer> layers;  // back to front

  size_t sectionCount() const { return sectionStart.empty() ? 0 : sectionStart.size() - 1; }
  size_t triangleCount() const;
};

namespace ground_art {

constexpr float kSectionLength = 4;  // metres

struct Stretch {
  std::vector<Vec2> surface;  // the ground line, world units, left to right, two points or more
  // The ground line around it (containing it), where details near an end look up the height
  // they stand at: a tuft or a ripple reaching past the cut follows the next piece's ground.
  // Empty: the surface alone.
  std::vector<Vec2> around;
  float detailsEnd = 0;       // details stand where surface.front().x <= x < detailsEnd
  float bottom = -100;        // world y where the deep fill ends
  bool ice = false;
  uint32_t seed = 1;
  Vec2 origin{};              // subtracted from every point: the owner's position
  float overhang = 0;         // the bands run this far past the last point (hides seams)
};

// Details sit on a grid anchored at x = 0 and seeded by the level, so a stretch cut into
// pieces at other places shows the same ground.
GroundMesh Build(const LevelLooks& looks, const Stretch& stretch);

// The sections that meet [xMin, xMax] (the mesh's units): [first, last).
std::pair<size_t, size_t> SectionsIn(const GroundMesh& mesh, float xMin, float xMax);

// Sections [first, last) of every layer into `list` under its current transform, every colour
// multiplied by `tint`. `scratch` holds the shifted indices of a range that does not start at
// the first section.
void Draw(DrawList& list, const GroundMesh& mesh, size_t first, size_t last,
          std::vector<int>& scratch, Color tint = Color::White());

}  // namespace ground_art
}  // namespace rl
