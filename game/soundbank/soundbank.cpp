#include "game/soundbank/soundbank.h"

#include <chrono>
#include <functional>

#include "engine/core/log.h"
#include "game/soundbank/makers.h"

namespace rl::soundbank {

namespace {
std::shared_ptr<AudioClip> Clip(const char* name, synth::Buffer b) {
  return AudioClip::FromSamples(name, std::move(b), 1, synth::kSampleRate);
}

std::shared_ptr<AudioClip> Track(Tune t, const char* name) {
  return Clip(name, synth::RenderLoop(MakeSong(t)));
}
}  // namespace

std::shared_ptr<AudioClip> EngineLoop() {
  static const auto c = Clip("engine_loop", MakeEngineLoop());
  return c;
}
std::shared_ptr<AudioClip> Coin() {
  static const auto c = Clip("coin", MakeCoin());
  return c;
}
std::shared_ptr<AudioClip> Fuel() {
  static const auto c = Clip("fuel", MakeFuel());
  return c;
}
std::shared_ptr<AudioClip> Cup() {
  static const auto c = Clip("cup", MakeCup());
  return c;
}
std::shared_ptr<AudioClip> Click() {
  static const auto c = Clip("click", MakeClick());
  return c;
}
std::vector<std::shared_ptr<AudioClip>> MenuTracks() {
  static const std::vector<std::shared_ptr<AudioClip>> t{
      Track(Tune::MenuSunday, "menu_sunday"), Track(Tune::MenuPorch, "menu_porch")};
  return t;
}
std::vector<std::shared_ptr<AudioClip>> LevelTracks() {
  static const std::vector<std::shared_ptr<AudioClip>> t{
      Track(Tune::LevelHillClimb, "level_hill_climb"), Track(Tune::LevelDustDevil, "level_dust_devil"),
      Track(Tune::LevelLowOrbit, "level_low_orbit")};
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
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  Log::Debug("Soundbank ready in {:.0f} ms", s * 1000);
  return s;
}

}  // namespace rl::soundbank
