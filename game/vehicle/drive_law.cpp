/*
 * Works out a wheel motor's settings and the rev counter's reading from plain values. Nothing is
 * remembered here: the caller passes the previous settings, reversing flag and rpm back in on each
 * call.
 */
#include "game/vehicle/drive_law.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace rl::drive {

MotorSettings MotorLaw(MotorSettings current, float throttle, bool isReversing, float ratio,
                       const DriveValues& drive) {
  MotorSettings m = current;
  if (throttle > 0) {
    m.motorSpeed = drive.forwardMaxSpeed;
    m.maxMotorTorque = drive.resultTorque * ratio * throttle;
  } else if (throttle < 0 && isReversing) {
    m.motorSpeed = drive.reverseMaxSpeed;
    // Throttle is negative here, so the minus keeps torque positive: -(200 * 0.5 * -0.5) = 50.
    m.maxMotorTorque = -(drive.resultTorque * ratio * throttle);
  } else if (throttle < 0) {
    // Braking ignores pedal depth: -0.1 brakes as hard as -1.
    m.motorSpeed = 0;
    m.maxMotorTorque = drive.breakTorque;
  }
  m.useMotor = throttle != 0;
  return m;
}

bool ReverseDecision(bool isReversing, float throttle, float speed, float horizontalVelocity,
                     float reverseSpeedThreshold) {
  if (throttle < 0 && !isReversing)
    return speed <= reverseSpeedThreshold || horizontalVelocity < 0;
  if (throttle >= 0) return false;
  return isReversing;
}

float RpmTarget(float throttle, float sumAbsJointSpeed, int drivenJointCount,
                float tachometerMultiplier) {
  if (throttle == 0) return kIdleRpm;
  // Templates are checked at load to drive at least one wheel; a hand-built car without one
  // reads as idle rather than dividing by zero.
  if (drivenJointCount <= 0) return kIdleRpm;
  // Two joints at 300 and 500 with multiplier 1 give 2 * 800 / 2 = 800.
  return 2.0f * sumAbsJointSpeed * tachometerMultiplier / static_cast<float>(drivenJointCount);
}

float SmoothRpm(float rpm, float target, bool hasFuel, float deltaTime) {
  // Capped because the unclamped lerp would overshoot on frames longer than half a second.
  const float k = std::min(2.0f * deltaTime, 1.0f);
  if (!hasFuel) return mathf::LerpUnclamped(rpm, 0.0f, k);
  return mathf::LerpUnclamped(rpm, std::max(target, kIdleRpm), k);
}

}  // namespace rl::drive
