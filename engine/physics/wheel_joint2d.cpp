/*
 * Keeps a wheel joint's motor, limits and spring as component values and passes them on to the
 * Box2D joint while one is live. Setters store the value first, and CreateJoint reads the same
 * fields, so settings made before the joint exists still apply. Motor, limit and spring changes
 * edit the live joint in place, while a new suspension angle goes through Rebuild.
 */
#include "engine/physics/wheel_joint2d.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/finite_check.h"

namespace rl {

namespace {
// The cast is unchecked: call it only after live(), on a joint that CreateJoint made here.
b2WheelJoint* Wheel(b2Joint* j) { return static_cast<b2WheelJoint*>(j); }
}  // namespace

// With b2_maxRotation at a quarter turn, a step of 0.02 s gives 90 / 0.02 = 4500 degrees per
// second. A zero, negative or NaN step gives 0.
float WheelJoint2D::MaxMotorSpeedForStep(float dt) {
  if (!(dt > 0)) return 0;
  return b2_maxRotation / dt * kRad2Deg;
}

void WheelJoint2D::SetMotor(JointMotor2D m) {
  // Refused before anything is stored, so the previous motor stays in force.
  if (!std::isfinite(m.motorSpeed) || !std::isfinite(m.maxMotorTorque)) {
    Log::Error("Physics: wheel joint motor on '{}' is not a number; refused",
               gameObject() ? gameObject()->name() : std::string("?"));
    return;
  }
  if (m.maxMotorTorque < 0) m.maxMotorTorque = 0;
  motor_ = m;
  if (!live()) return;
  auto* j = Wheel(joint());
  j->SetMotorSpeed(m.motorSpeed * kDeg2Rad);
  j->SetMaxMotorTorque(m.maxMotorTorque);
  // A sleeping wheel is not solved, so it has to be awake for the new motor values to act.
  j->GetBodyB()->SetAwake(true);
}

void WheelJoint2D::SetUseMotor(bool on) {
  use_motor_ = on;
  if (live()) Wheel(joint())->EnableMotor(on);
}

void WheelJoint2D::SetSuspension(JointSuspension2D s) {
  if (!std::isfinite(s.frequency) || !std::isfinite(s.dampingRatio) || !std::isfinite(s.angle) ||
      s.frequency < 0 || s.dampingRatio < 0) {
    Log::Error("Physics: wheel joint suspension on '{}' out of range (frequency {}, damping {});"
               " refused", gameObject() ? gameObject()->name() : std::string("?"), s.frequency,
               s.dampingRatio);
    return;
  }
  // Compared before the store below, which overwrites the old angle.
  bool axisChanged = s.angle != suspension_.angle;
  suspension_ = s;
  if (axisChanged) Rebuild();  // Box2D fixes the axis at creation
  else ApplySpring();
}

void WheelJoint2D::SetUseLimits(bool on) {
  use_limits_ = on;
  if (live()) Wheel(joint())->EnableLimit(on);
}

void WheelJoint2D::SetLimits(JointTranslationLimits2D l) {
  // Box2D asserts min <= max, which a NaN never is.
  if (!RequireFinite(*this, "wheel limit", l.min) || !RequireFinite(*this, "wheel limit", l.max))
    return;
  // Reversed limits are accepted: (0.3, -0.1) is kept as (-0.1, 0.3).
  if (l.min > l.max) std::swap(l.min, l.max);
  limits_ = l;
  if (live()) Wheel(joint())->SetLimits(l.min, l.max);
}

float WheelJoint2D::jointSpeed() const {
  return live() ? Wheel(joint())->GetJointAngularSpeed() * kRad2Deg : 0.0f;
}

float WheelJoint2D::jointTranslation() const {
  return live() ? Wheel(joint())->GetJointTranslation() : 0.0f;
}

float WheelJoint2D::jointLinearSpeed() const {
  return live() ? Wheel(joint())->GetJointLinearSpeed() : 0.0f;
}

float WheelJoint2D::GetMotorTorque(float timeStep) const {
  if (!live() || !(timeStep > 0)) return 0;
  // Box2D wants the inverse step, so 0.02 s is passed as 50.
  return Wheel(joint())->GetMotorTorque(1.0f / timeStep);
}

b2Joint* WheelJoint2D::CreateJoint(b2World& world, b2Body* a, b2Body* b, Vec2 anchorA,
                                   Vec2 anchorB) {
  b2WheelJointDef def;
  def.bodyA = a;
  def.bodyB = b;
  def.localAnchorA = {anchorA.x, anchorA.y};
  def.localAnchorB = {anchorB.x, anchorB.y};
  // The axis is a unit vector in body A's frame; 90 degrees gives (0, 1).
  float r = suspension_.angle * kDeg2Rad;
  def.localAxisA = {std::cos(r), std::sin(r)};
  def.enableMotor = use_motor_;
  def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
  def.maxMotorTorque = motor_.maxMotorTorque;
  def.enableLimit = use_limits_;
  def.lowerTranslation = limits_.min;
  def.upperTranslation = limits_.max;
  def.collideConnected = enableCollision();
  b2LinearStiffness(def.stiffness, def.damping, suspension_.frequency, suspension_.dampingRatio,
                    a, b);
  // Converted to Joint2D* before it becomes an integer, so code reading it back must cast to
  // Joint2D* as well, not to the derived class.
  def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Joint2D*>(this));
  // An unreachable speed only logs a warning; the joint is still created with it.
  float limit = MaxMotorSpeedForStep(Time::fixedDeltaTime());
  if (use_motor_ && std::fabs(motor_.motorSpeed) > limit)
    Log::Warn("Physics: wheel joint on '{}' motor speed {} deg/s is above the {} deg/s a body "
              "can turn per step", gameObject()->name(), motor_.motorSpeed, limit);
  return world.CreateJoint(&def);
}

void WheelJoint2D::OnMassChanged() { ApplySpring(); }

// Without a live joint there is nothing to update, since CreateJoint derives the spring itself.
// Masses of 4 and 1 kg act as 4·1/(4+1) = 0.8 kg, so 2 Hz at ratio 0.7 gives a stiffness of about
// 126 N/m and a damping of about 14 N·s/m.
void WheelJoint2D::ApplySpring() {
  if (!live()) return;
  auto* j = Wheel(joint());
  float stiffness, damping;
  b2LinearStiffness(stiffness, damping, suspension_.frequency, suspension_.dampingRatio,
                    j->GetBodyA(), j->GetBodyB());
  j->SetStiffness(stiffness);
  j->SetDamping(damping);
}

}  // namespace rl
