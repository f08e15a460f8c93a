// What the soundbank costs at boot, piece by piece, and what the loopback mixer costs per
// frame with the game's usual load (engine loop, music, a few effects).
#include <benchmark/benchmark.h>

#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/testing/test_runtime.h"
#include "game/soundbank/makers.h"
#include "game/soundbank/soundbank.h"

namespace {

// The clip is made afresh on each pass, and DoNotOptimize keeps the compiler from dropping the
// otherwise unused result.
void BM_EngineLoop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(rl::soundbank::MakeEngineLoop());
}
BENCHMARK(BM_EngineLoop)->Unit(benchmark::kMillisecond);

// One pass makes all four effects, so the figure is their sum, not the cost of one.
void BM_Effects(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(rl::soundbank::MakeCoin());
    benchmark::DoNotOptimize(rl::soundbank::MakeFuel());
    benchmark::DoNotOptimize(rl::soundbank::MakeCup());
    benchmark::DoNotOptimize(rl::soundbank::MakeClick());
  }
}
BENCHMARK(BM_Effects)->Unit(benchmark::kMillisecond);

void BM_Song(benchmark::State& state) {
  // DenseRange includes both ends, so this runs five times, with 0 to 4 cast straight to Tune.
  auto tune = static_cast<rl::soundbank::Tune>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(rl::synth::RenderLoop(rl::soundbank::MakeSong(tune)));
}
BENCHMARK(BM_Song)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_MixFrame(benchmark::State& state) {
  rl::TestRuntime rt;
  rt.NewScene();
  // The clip and loop flag are set before Play; the source is returned so the loop below can steer
  // the engine's.
  auto add = [&](std::shared_ptr<rl::AudioClip> clip, bool loop) {
    auto* s = rt.world().CreateObject(clip->name())->AddComponent<rl::AudioSource>();
    s->clip = clip;
    s->loop = loop;
    s->Play();
    return s;
  };
  auto* engine = add(rl::soundbank::EngineLoop(), true);
  add(rl::soundbank::LevelTracks()[0], true);
  int n = 0;
  for (auto _ : state) {
    if (++n % 20 == 0) engine->PlayOneShot(rl::soundbank::Coin());
    // Pitch climbs from 0.801 at n = 1 to 1.799 at n = 999, then drops back to 0.8 at n = 1000.
    engine->pitch = 0.8f + 0.001f * static_cast<float>(n % 1000);
    rt.Frame();
  }
}
BENCHMARK(BM_MixFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
