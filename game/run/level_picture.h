#pragma once
// The picture of a level on its menu card, drawn from the level's own data so that a new
// level gets one without anyone drawing it: the sky and parallax layers as the run shows them,
// and a stretch of its ground a little past the start with the coins and canisters on it.
#include <cstddef>
#include <memory>

#include "game/run/level_data.h"
#include "game/run/terrain_generator.h"

namespace rl {

class Texture;

// Where a picture looks: the stretch of ground it shows, and how metres become its pixels.
struct LevelPictureView {
  float left = 0, right = 0;  // the stretch, in level metres
  float bottom = 0;           // level height at the picture's bottom edge
  float pixelsPerMetre = 1;
  int height = 0;
  // Level point to picture pixels (y down from the top).
  Vec2 ToPixel(Vec2 level) const {
    return {(level.x - left) * pixelsPerMetre, static_cast<float>(height) - (level.y - bottom) * pixelsPerMetre};
  }
};
LevelPictureView FrameLevelPicture(const TerrainLayout& layout, int width, int height);

// A 16:9 picture by default; `length` is the level's gold distance (the terrain runs to it).
std::shared_ptr<Texture> RenderLevelPicture(const LevelData& level, float length, int width = 640,
                                            int height = 360);

// Makes "Objects/Levels/<id>" for every catalogue level that has no picture yet (none cached
// and no PNG among the assets): a drawn picture always wins over a rendered one. A level whose
// data cannot be read is logged and keeps no picture; its card still works.
void ProvideLevelPictures();
// The same a picture at a time: makes the picture of the first level from catalogue position
// `next` on that has none, and moves `next` past it. False once none from `next` on is left to
// make. A picture is a few milliseconds in the page; the level screen's first load made them
// all in one frame, so the page makes them during the splash instead, one a frame.
bool ProvideNextLevelPicture(size_t& next);

}  // namespace rl
