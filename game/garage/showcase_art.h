#pragma once
// The garage's world: a workshop wall with a roll-up door, the floor, the turntable platform
// the car stands on (with its ground collider) under a lamp and its soft cone of light, and
// the camera that looks at it.
namespace rl {

class Camera;
class ShowcaseStage;

struct Showcase {
  ShowcaseStage* stage = nullptr;  // its object is the spot the shown car stands on
  Camera* camera = nullptr;
};

// Builds in the active scene; the platform's top is at world height 0.
Showcase BuildShowcase();

}  // namespace rl
