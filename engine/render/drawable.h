#pragma once
// Base of every component that draws. A drawable joins the renderer's lists when it is enabled
// and leaves when disabled or destroyed; the lists live without a window, so scenes built in
// tests draw (and can be screenshotted) exactly like the game.
//
// Draw order: world drawables first, through the main camera, sorted by (layer, order), ties in
// the order they were enabled; then screen-space drawables (the UI) sorted the same way.
//
// Before Draw the list's transform is set:
//   world space:  camera world->pixel * the object's world matrix, so Draw uses local
//                 coordinates of its object (world-space effects use list.SetTransform(list.view()));
//   screen space: the identity, i.e. renderer pixels with y down from the top-left (UI layout
//                 places its own rectangles).
// Subclasses that override OnEnable/OnDisable must call Drawable's.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace rl {

class DrawList;

enum class DrawSpace { World, Screen };

class Drawable : public Component {
 public:
  int layer = 0;  // back to front
  int order = 0;  // within a layer, back to front
  DrawSpace space = DrawSpace::World;

  Drawable() = default;
  Drawable(const Drawable& o);
  ~Drawable() override;

  virtual void Draw(DrawList& list) = 0;

  void OnEnable() override;
  void OnDisable() override;

  uint64_t enableSequence() const { return sequence_; }

 private:
  uint64_t sequence_ = 0;
  bool registered_ = false;
};

namespace DrawableRegistry {
// Every registered drawable of `space`, sorted by (layer, order, enable sequence).
std::vector<Drawable*> Sorted(DrawSpace space);
size_t Count();
}  // namespace DrawableRegistry

}  // namespace rl
