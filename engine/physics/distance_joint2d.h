#pragma once
// Keeps two anchor points at a distance: a rigid rod, or with maxDistanceOnly a rope that
// only stops them from drifting further apart (a car's wheel straps limiting suspension
// travel). Box2D 2.4 expresses both with a min/max length.
#include "engine/physics/joint2d.h"

namespace rl {

class DistanceJoint2D : public ComponentT<DistanceJoint2D, Joint2D> {
 public:
  float distance() const { return distance_; }
  void SetDistance(float d);  // metres; below 0.005 is refused with a logged error
  // On: the distance is measured between the anchors when the joint is created.
  bool autoConfigureDistance() const { return auto_distance_; }
  void SetAutoConfigureDistance(bool on);
  bool maxDistanceOnly() const { return max_only_; }
  void SetMaxDistanceOnly(bool on);
  // Current distance between the anchors (the configured one while not connected).
  float currentDistance() const;

 protected:
  b2Joint* CreateJoint(b2World& world, b2Body* a, b2Body* b, Vec2 anchorA,
                       Vec2 anchorB) override;

 private:
  float distance_ = 1.0f;
  bool auto_distance_ = true;
  bool max_only_ = false;
};

}  // namespace rl
