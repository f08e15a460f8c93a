#include "game/soundbank/soundbank.h"

#include <chrono>

#include "engine/audio/synth.h"

namespace rl::soundbank {

namespace {
std::shared_ptr<AudioClip> Tone(const char* name, float hz, float seconds) {
  synth::Buffer b(static_cast<size_t>(synth::SecondsToSamples(seconds)));
  synth::Oscillator o(synth::Wave::Sine);
  for (float& x : b) x = 0.5f * o.Next(hz);
  synth::FadeEdges(b, 0.005f, 0.02f);
  return AudioClip::FromSamples(name, std::move(b), 1, synth::kSampleRate);
}
}  // namespace

std::shared_ptr<AudioClip> EngineLoop() {
  static auto c = Tone("engine_loop", 60.0f, 1.0f);
  return c;
}
std::shared_ptr<AudioClip> Coin() {
  static auto c = Tone("coin", 1318.5f, 0.3f);
  return c;
}
std::shared_ptr<AudioClip> Fuel() {
  static auto c = Tone("fuel", 400.0f, 0.6f);
  return c;
}
std::shared_ptr<AudioClip> Cup() {
  static auto c = Tone("cup", 523.25f, 1.0f);
  return c;
}
std::shared_ptr<AudioClip> Click() {
  static auto c = Tone("click", 2000.0f, 0.03f);
  return c;
}
std::vector<std::shared_ptr<AudioClip>> MenuTracks() {
  static std::vector<std::shared_ptr<AudioClip>> t{Tone("menu_1", 220.0f, 30.0f),
                                                   Tone("menu_2", 247.0f, 30.0f)};
  return t;
}
std::vector<std::shared_ptr<AudioClip>> LevelTracks() {
  static std::vector<std::shared_ptr<AudioClip>> t{Tone("level_1", 262.0f, 30.0f),
                                                   Tone("level_2", 294.0f, 30.0f),
                                                   Tone("level_3", 330.0f, 30.0f)};
  return t;
}

double Warm() {
  auto start = std::chrono::steady_clock::now();
  EngineLoop();
  Coin();
  Fuel();
  Cup();
  Click();
  MenuTracks();
  LevelTracks();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace rl::soundbank
