#pragma once
// World-space particles: dust behind wheels, exhaust smoke, sparks. Particles are born at the
// emitter, fly in the emitter's direction (its transform rotation + `direction`, +-spread/2),
// fall with gravity * gravityModifier, and fade and shrink to nothing over their lifetime.
// They stay where they were born when the emitter moves (world space).
//
// Cheap by construction: a fixed pool of `maxParticles` allocated once; when it is full new
// particles are dropped. Simulated in Update with scaled time, so a paused game freezes them.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/drawable.h"

namespace rl {

struct FloatRange {
  float min = 0, max = 0;
  FloatRange() = default;
  FloatRange(float v) : min(v), max(v) {}  // NOLINT: a single value is a range of one
  FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

class ParticleEmitter : public ComponentT<ParticleEmitter, Drawable> {
 public:
  bool emissionEnabled = true;   // emission on/off, independent of Play/Stop
  float rateOverTime = 10;       // particles per second
  FloatRange startSpeed{1, 2};   // world units per second
  FloatRange startSize{0.15f, 0.25f};  // diameter, world units
  Color startColor = Color::White();
  FloatRange startLifetime{0.8f, 1.2f};  // seconds
  float gravityModifier = 0;     // 1: the world's gravity (9.81 down)
  float direction = 90;          // degrees CCW from local +x, added to the object's rotation
  float spread = 30;             // degrees, full cone
  float endSizeFactor = 0;       // size at death relative to start
  int maxParticles = 256;        // pool size; applied when the pool is first used
  bool playOnAwake = true;

  ParticleEmitter();
  ParticleEmitter(const ParticleEmitter& o);

  void Play();
  void Stop();   // no new particles; live ones finish
  void Clear();  // removes live particles
  // Emits `count` particles now (bursts), playing or not.
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  // Whether particles are being born: playing and emission on.
  bool emitting() const { return playing_ && emissionEnabled; }
  int particleCount() const { return live_; }
  void SetSeed(uint32_t seed) { rng_->seed(seed); }

  void Awake() override;
  void Update() override;
  void Draw(DrawList& list) override;

  // Advances by `dt` seconds (Update calls it with the frame's scaled time).
  void Simulate(float dt);

  // Whether particles live at all in this process: yes unless told otherwise. They are only
  // ever drawn (nothing reads them back), so a process that draws nothing (the headless
  // autopilot) turns them off: no births, no steps, and every emitter stays empty.
  static void SetParticlesLive(bool live);

 private:
  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1, size = 0;
    Color color;
  };
  void Spawn();
  float Random(FloatRange r);

  bool playing_ = false;
  float emit_accumulator_ = 0;
  int live_ = 0;
  Transient<std::vector<Particle>> pool_;  // [0, live_) alive
  Transient<std::minstd_rand> rng_;
};

}  // namespace rl
