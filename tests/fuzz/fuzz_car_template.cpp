// Car templates: a malformed one stops the load with an error that names the file.
#include <box2d/box2d.h>

#include <cstdint>

#include "engine/assets/asset_error.h"
#include "engine/core/math.h"
#include "engine/physics/wheel_joint2d.h"
#include "game/vehicle/car_template.h"
#include "tests/fuzz/fuzz_support.h"

// The parser checks wheel speeds against the one limit it asks of the physics; answered here
// from Box2D's own constant, as the physics library does, so the target need not build it.
float rl::WheelJoint2D::MaxMotorSpeedForStep(float dt) {
  return dt > 0 ? b2_maxRotation / dt * kRad2Deg : 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rl::fuzz::Init();
  rl::fuzz::PutAsset("Objects/Cars/fuzzcar", data, size);
  try {
    rl::LoadCarTemplate("fuzzcar");
  } catch (const rl::AssetError&) {
  }
  return 0;
}
