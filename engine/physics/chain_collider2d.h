#pragma once
// Ground surfaces. A chain is one-sided: it pushes things out to one side only, which is what
// lets a wheel roll smoothly across vertices, and what makes the point order matter.
//
// Our order: list the surface in the direction you walk along it with the open air on your
// LEFT — ground listed left to right has air above and solid below, which is how every
// terrain in this game is written. Box2D wants the opposite (it collides on the right-hand
// side of each segment), so the points are handed to it reversed. A loop is listed
// counter-clockwise around the solid (any winding is accepted; a clockwise loop is reversed).
//
// Ghost vertices: for an open chain, `prevVertex` is the point just before the first one and
// `nextVertex` the point just after the last one, in the same order as `points`. Give a
// terrain chunk its neighbours' adjacent surface points there and wheels cross from chunk to
// chunk without catching on the seam. Without ghosts the ends continue straight.
//
// Points closer than 0.005 m are merged (with a logged error); fewer than two distinct points
// (three for a loop) give no shape and a logged error.
#include <optional>
#include <vector>

#include "engine/physics/collider2d.h"

namespace rl {

class ChainCollider2D : public ComponentT<ChainCollider2D, Collider2D> {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> pts);
  bool loop() const { return loop_; }
  void SetLoop(bool l);
  const std::optional<Vec2>& prevVertex() const { return prev_; }
  const std::optional<Vec2>& nextVertex() const { return next_; }
  // Both ghosts at once (one rebuild); nullopt continues the end straight.
  void SetGhostVertices(std::optional<Vec2> prev, std::optional<Vec2> next);

 protected:
  void BuildShapes(ShapeBuilder& out) const override;

 private:
  std::vector<Vec2> points_;
  bool loop_ = false;
  std::optional<Vec2> prev_;
  std::optional<Vec2> next_;
};

}  // namespace rl
