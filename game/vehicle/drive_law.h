#pragma once
// The car's drive as plain arithmetic, kept apart from the components so every rule can be
// checked against a table of cases.
//
// Sign convention (Box2D's): counterclockwise is positive, so a wheel driving the car forward
// (+x) turns with negative speed. Motor speeds are in degrees per second.
//
// Throttle t in [-1, 1]:
//   t > 0              gas: forward speed limit, torque = resultTorque * ratio * t
//   t < 0, reversing   reverse speed limit, torque = -(resultTorque * ratio * t) >= 0
//   t < 0, otherwise   brake: hold the wheel at speed 0 with the brake torque, driven or not
//   t = 0              keep the last speed and torque, motor off (the wheel rolls freely)
namespace rl::drive {

struct MotorSettings {
  float motorSpeed = 0;      // degrees per second
  float maxMotorTorque = 0;  // always >= 0
  bool useMotor = false;
  bool operator==(const MotorSettings&) const = default;
};

struct DriveValues {
  float forwardMaxSpeed = 0;  // degrees per second, negative
  float reverseMaxSpeed = 0;  // degrees per second, positive
  float resultTorque = 0;     // before the per-wheel ratio
  float breakTorque = 0;
};

MotorSettings MotorLaw(MotorSettings current, float throttle, bool isReversing, float ratio,
                       const DriveValues& drive);

// Holding the brake becomes reversing once the car is (nearly) still or already rolls back;
// once in reverse it stays there while the brake is held, and letting go ends it.
bool ReverseDecision(bool isReversing, float throttle, float speed, float horizontalVelocity,
                     float reverseSpeedThreshold);

// Engine speed the rev counter aims for: idle 600 with the pedals up, otherwise twice the mean
// driven-wheel speed (degrees per second) scaled by the base engine's multiplier.
float RpmTarget(float throttle, float sumAbsJointSpeed, int drivenJointCount,
                float tachometerMultiplier);

// One frame of the rev counter's smoothing toward `target` (never below idle while there is
// fuel; toward 0 on an empty tank).
float SmoothRpm(float rpm, float target, bool hasFuel, float deltaTime);

constexpr float kIdleRpm = 600;
// Body torque per unit of mass and throttle while airborne, for pitching the car.
constexpr float kAirTorquePerMass = 5;

}  // namespace rl::drive
