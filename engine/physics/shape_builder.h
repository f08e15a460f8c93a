#pragma once
// Collects a collider's Box2D shapes in its body's frame. Colliders describe themselves in
// their own local coordinates; the builder maps through the collider object's transform into
// the body's frame and checks every shape against what Box2D would assert on, logging and
// skipping what it must refuse.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/math.h"

namespace rl {

class Transform;

class ShapeBuilder {
 public:
  // `collider`: the collider object's transform; (bodyPos, bodyDeg): the body's frame in world.
  ShapeBuilder(const Transform& collider, Vec2 offset, Vec2 bodyPos, float bodyDeg,
               std::string owner);

  // Collider-local (offset applied here) → body frame.
  Vec2 ToBody(Vec2 local) const;
  // A length in collider space → body space (the larger scale factor).
  float ScaleLength(float r) const;
  // Whether the mapping mirrors (negative scale on one axis): windings flip.
  bool mirrored() const { return mirrored_; }
  const std::string& owner() const { return owner_; }

  // Each takes body-frame values.
  void AddCircle(Vec2 center, float radius);
  void AddConvex(const std::vector<Vec2>& ccwPoints);
  void AddTwoSidedEdge(Vec2 a, Vec2 b);
  // Points in Box2D's order (solid on the left of the walk); ghosts for open chains.
  void AddChain(std::vector<Vec2> points, bool loop, Vec2 prevGhost, Vec2 nextGhost);

  std::vector<std::unique_ptr<b2Shape>>& shapes() { return shapes_; }

 private:
  const Transform& collider_;
  Vec2 offset_;
  Vec2 body_pos_;
  float body_deg_;
  Vec2 scale_;
  bool mirrored_;
  std::string owner_;
  std::vector<std::unique_ptr<b2Shape>> shapes_;
};

}  // namespace rl
