#pragma once
// A wheel on a suspension: the connected body (the wheel) slides along an axis fixed in the
// own body (the car) on a spring, and turns freely or under a motor.
//
// Units: `motorSpeed` and `jointSpeed` in degrees per second, positive when the wheel turns
// counterclockwise relative to the car (a wheel driving the car forward, to +x, turns with a
// negative speed). `frequency` in cycles per second and `dampingRatio` (1 = critical) define
// the spring; Box2D 2.4 wants stiffness and damping, which are derived from them with the
// masses of both bodies (b2LinearStiffness) and re-derived when a mass changes. `angle` is the
// suspension axis in degrees in the car's frame: 90 is straight up.
//
// Box2D caps a body's turn at 0.5π rad per step, so a motor faster than
// MaxMotorSpeedForStep(dt) cannot be reached; factories check templates against it.
#include "engine/physics/joint2d.h"

namespace rl {

struct JointMotor2D {
  float motorSpeed = 0;          // degrees per second
  float maxMotorTorque = 10000;  // N·m
};

struct JointSuspension2D {
  float dampingRatio = 0.7f;
  float frequency = 2.0f;  // Hz
  float angle = 90.0f;     // degrees, in the car's frame
};

struct JointTranslationLimits2D {
  float min = 0;  // metres along the suspension axis, from the anchor
  float max = 0;
};

class WheelJoint2D : public ComponentT<WheelJoint2D, Joint2D> {
 public:
  JointMotor2D motor() const { return motor_; }
  void SetMotor(JointMotor2D m);
  bool useMotor() const { return use_motor_; }
  void SetUseMotor(bool on);
  JointSuspension2D suspension() const { return suspension_; }
  void SetSuspension(JointSuspension2D s);
  bool useLimits() const { return use_limits_; }
  void SetUseLimits(bool on);
  JointTranslationLimits2D limits() const { return limits_; }
  void SetLimits(JointTranslationLimits2D l);

  float jointSpeed() const;        // degrees per second, wheel relative to car
  float jointTranslation() const;  // metres along the axis
  float jointLinearSpeed() const;  // metres per second along the axis
  float GetMotorTorque(float timeStep) const;

  // The fastest motor speed (degrees per second) a body can reach with steps of `dt` seconds.
  static float MaxMotorSpeedForStep(float dt);

 protected:
  b2Joint* CreateJoint(b2World& world, b2Body* a, b2Body* b, Vec2 anchorA,
                       Vec2 anchorB) override;
  void OnMassChanged() override;

 private:
  void ApplySpring();

  JointMotor2D motor_{};
  bool use_motor_ = false;
  JointSuspension2D suspension_{};
  bool use_limits_ = false;
  JointTranslationLimits2D limits_{};
};

}  // namespace rl
