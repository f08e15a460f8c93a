#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/draw_list.h"
#include "engine/render/particle_emitter.h"
#include "engine/testing/test_runtime.h"

namespace rl {
namespace {

ParticleEmitter* MakeEmitter(TestRuntime& rt) {
  GameObject* go = rt.world().CreateObject("Dust");
  auto batch = rt.world().DeferActivation();
  auto* e = go->AddComponent<ParticleEmitter>();
  e->rateOverTime = 30;
  e->startLifetime = 2;
  e->startSpeed = {1, 1};
  e->spread = 0;
  return e;
}

TEST(ParticleEmitter, EmitsAtItsRateAndParticlesExpire) {
  TestRuntime rt;
  rt.NewScene();
  ParticleEmitter* e = MakeEmitter(rt);
  rt.Seconds(1.0);
  EXPECT_NEAR(e->particleCount(), 30, 1);
  EXPECT_TRUE(e->emitting());
  e->emissionEnabled = false;  // emission off: no births, the living ones carry on
  EXPECT_FALSE(e->emitting());
  rt.Seconds(0.5);
  EXPECT_NEAR(e->particleCount(), 30, 1);
  rt.Seconds(2.0);  // everyone has outlived their 2 s
  EXPECT_EQ(e->particleCount(), 0);

  e->emissionEnabled = true;
  e->Stop();
  rt.Seconds(0.5);
  EXPECT_EQ(e->particleCount(), 0);
  e->Play();
  rt.Seconds(0.5);
  EXPECT_GT(e->particleCount(), 10);
  e->Clear();
  EXPECT_EQ(e->particleCount(), 0);
}

TEST(ParticleEmitter, PoolIsFixedAndBurstsAreCapped) {
  TestRuntime rt;
  rt.NewScene();
  ParticleEmitter* e = MakeEmitter(rt);
  e->maxParticles = 50;
  e->rateOverTime = 1e6f;  // absurd rate: capped by the pool, never a stall
  rt.Frames(3);
  EXPECT_EQ(e->particleCount(), 50);
  e->Emit(100);
  EXPECT_EQ(e->particleCount(), 50);
}

// A process that draws nothing turns particles off: none is born, by rate or by burst, until
// they are turned on again.
TEST(ParticleEmitter, TurnedOffForTheProcessNoneIsBornByRateOrBurst) {
  TestRuntime rt;
  rt.NewScene();
  ParticleEmitter* e = MakeEmitter(rt);
  ParticleEmitter::SetParticlesLive(false);
  rt.Seconds(1.0);
  e->Emit(10);
  const int off = e->particleCount();
  ParticleEmitter::SetParticlesLive(true);
  EXPECT_EQ(off, 0);
  rt.Seconds(0.5);
  EXPECT_GT(e->particleCount(), 10);
}

TEST(ParticleEmitter, ParticlesLiveInWorldSpaceFlyAlongTheEmitterAndFall) {
  TestRuntime rt;
  rt.NewScene();
  ParticleEmitter* e = MakeEmitter(rt);
  e->playOnAwake = false;
  e->Stop();
  e->transform().SetRotation(90);  // emitter turned: its +x now points up
  e->direction = 0;
  e->startSpeed = {10, 10};
  e->gravityModifier = 1;
  e->Emit(1);
  for (int i = 0; i < 50; ++i) e->Simulate(0.01f);
  // Moving the emitter afterwards leaves the particle where physics put it.
  e->transform().SetPosition({100, 100, 0});
  DrawList list;
  e->Draw(list);
  ASSERT_GT(list.vertices().size(), 0u);
  // Identity view: particle pixels are world units. Expected height 10*0.5 - 9.81*0.5^2/2 ~= 3.77
  // (small steps of semi-implicit Euler land a hair lower), and no sideways drift.
  float y = 0, x = 0;
  for (const SDL_Vertex& v : list.vertices()) {
    x += v.position.x;
    y += v.position.y;
  }
  x /= static_cast<float>(list.vertices().size());
  y /= static_cast<float>(list.vertices().size());
  EXPECT_NEAR(x, 0, 0.05f);
  EXPECT_NEAR(y, 3.77f, 0.1f);
  // It fades: a quarter of its life gone, alpha about three quarters.
  EXPECT_NEAR(list.vertices()[0].color.a, 191, 3);
}

}  // namespace
}  // namespace rl
