#pragma once
// The recipes behind the soundbank, each rendering one sound from scratch (soundbank.cpp
// caches them). Separate from the cache so tools and tests can see a fresh render.
#include "engine/audio/synth.h"

namespace rl::soundbank {

// The engine loop's firing rate at pitch 1, and its length: 60 firings a second and a loop
// of exactly one second, so every partial completes whole cycles and the seam is invisible.
constexpr float kEngineFiringHz = 60.0f;
constexpr int kEngineLoopSamples = synth::kSampleRate;

// The effects' lengths: what they are made in, and what a source times when nobody listens and
// they are not made at all.
constexpr double kCoinSeconds = 0.55, kFuelSeconds = 0.75, kCupSeconds = 1.4,
                 kClickSeconds = 0.025, kStuntSeconds = 0.9, kThudSeconds = 0.42;

synth::Buffer MakeEngineLoop();
synth::Buffer MakeCoin();
synth::Buffer MakeFuel();
synth::Buffer MakeCup();
synth::Buffer MakeClick();
synth::Buffer MakeStunt();
synth::Buffer MakeThud();

enum class Tune { MenuSunday, MenuPorch, LevelHillClimb, LevelDustDevil, LevelLowOrbit };
synth::Song MakeSong(Tune tune);

}  // namespace rl::soundbank
