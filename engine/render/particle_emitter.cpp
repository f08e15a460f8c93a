/*
 * Simulates and draws a pool of particles whose live ones fill the front, [0, live_). Update
 * passes the frame time to Simulate, which ages and moves the live particles, then turns the
 * emission rate into Spawn calls. Emit calls Spawn directly, so bursts need no Play. Draw only
 * reads the pool.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/draw_list.h"

namespace rl {
namespace {
constexpr float kGravity = 9.81f;
// More than this many births in one step means a huge rate or a long hitch: cap the burst.
constexpr int kMaxBirthsPerStep = 1000;
std::atomic<bool> g_live{true};
}  // namespace

void ParticleEmitter::SetParticlesLive(bool live) { g_live = live; }

// A fixed seed makes each emitter repeat the same random sequence unless SetSeed changes it.
ParticleEmitter::ParticleEmitter() { rng_->seed(0x5eed); }

// A clone starts empty and stopped; it plays on its own Awake like the original did.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& o) : ComponentT(o) {
  emissionEnabled = o.emissionEnabled;
  rateOverTime = o.rateOverTime;
  startSpeed = o.startSpeed;
  startSize = o.startSize;
  startColor = o.startColor;
  startLifetime = o.startLifetime;
  gravityModifier = o.gravityModifier;
  direction = o.direction;
  spread = o.spread;
  endSizeFactor = o.endSizeFactor;
  maxParticles = o.maxParticles;
  playOnAwake = o.playOnAwake;
  rng_->seed(0x5eed);
}

void ParticleEmitter::Awake() {
  if (playOnAwake) Play();
}

void ParticleEmitter::Play() { playing_ = true; }
void ParticleEmitter::Stop() {
  playing_ = false;
  emit_accumulator_ = 0;
}
void ParticleEmitter::Clear() { live_ = 0; }

float ParticleEmitter::Random(FloatRange r) {
  // A single-value range ends here without drawing a random number.
  if (r.max <= r.min) return r.min;
  return std::uniform_real_distribution<float>(r.min, r.max)(*rng_);
}

void ParticleEmitter::Emit(int count) {
  if (!g_live) return;
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleEmitter::Spawn() {
  const int cap = std::max(maxParticles, 0);
  // The pool only grows; lowering maxParticles blocks births but lets live particles finish.
  if (static_cast<int>(pool_->size()) < cap) pool_->resize(cap);
  if (live_ >= cap || live_ >= static_cast<int>(pool_->size())) return;
  Particle& p = (*pool_)[live_++];
  float angle = (gameObject() ? transform().rotation() : 0.0f) + direction +
                Random({-spread * 0.5f, spread * 0.5f});
  p.position = gameObject() ? transform().position().xy() : Vec2{};
  p.velocity = Vec2{1, 0}.Rotated(angle) * Random(startSpeed);
  p.age = 0;
  // The floor keeps the division by lifetime in Draw away from zero.
  p.lifetime = std::max(Random(startLifetime), 1e-3f);
  p.size = std::max(Random(startSize), 0.0f);
  p.color = startColor;
}

void ParticleEmitter::Update() { Simulate(Time::deltaTime()); }

void ParticleEmitter::Simulate(float dt) {
  // Written as a negation so that a NaN step is rejected too.
  if (!(dt > 0) || !g_live) return;
  auto& pool = *pool_;
  const Vec2 g{0, -kGravity * gravityModifier};
  for (int i = 0; i < live_;) {
    Particle& p = pool[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // i stays put so the particle moved in gets its own step: with 3 live and index 0 dying,
      // particle 2 lands at 0 and is handled next.
      p = pool[--live_];  // swap-remove: order does not matter for soft particles
      continue;
    }
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  // Births follow the ageing loop, so newborns are first moved on the next step.
  if (emitting() && rateOverTime > 0) {
    emit_accumulator_ += rateOverTime * dt;
    int births = std::min(static_cast<int>(emit_accumulator_), kMaxBirthsPerStep);
    // Keeps only the fraction: at rate 10 and dt 0.125 the sum is 1.25, giving one birth and 0.25
    // carried over. Births above the cap are dropped, not postponed.
    emit_accumulator_ -= std::floor(emit_accumulator_);
    for (int i = 0; i < births; ++i) Spawn();
  }
}

void ParticleEmitter::Draw(DrawList& list) {
  if (live_ == 0) return;
  // Positions are already in world units, so the object's own matrix must not apply again.
  list.SetTransform(list.view());
  const auto& pool = *pool_;
  for (int i = 0; i < live_; ++i) {
    const Particle& p = pool[i];
    float t = mathf::Clamp01(p.age / p.lifetime);
    float radius = 0.5f * p.size * mathf::LerpUnclamped(1.0f, endSizeFactor, t);
    if (radius <= 0) continue;
    list.AddCircle(p.position, radius, p.color.WithAlpha(p.color.a * (1.0f - t)));
  }
}

}  // namespace rl
