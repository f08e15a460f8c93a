#include "game/soundbank/soundbank.h"

#include <algorithm>
#include <future>
#include <memory>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "game/soundbank/makers.h"

namespace rl::soundbank {

namespace {
// Kept as 16-bit: what the sound card gets anyway, and half the memory of the floats the
// synthesiser works in (the five songs alone are tens of megabytes as floats).
std::shared_ptr<AudioClip> Clip(const char* name, synth::Buffer b) {
  std::vector<int16_t> pcm(b.size());
  for (size_t i = 0; i < b.size(); ++i)
    pcm[i] = static_cast<int16_t>(std::clamp(std::lround(b[i] * 32768.0f), -32768L, 32767L));
  synth::Buffer().swap(b);
  return AudioClip::FromSamples(name, std::move(pcm), 1, synth::kSampleRate);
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
std::shared_ptr<AudioClip> Stunt() {
  static const auto c = Clip("stunt", MakeStunt());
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

namespace {
// The worker is let go: a game that quits while songs are still being made does not wait for
// them (the process ends the thread). What it fills are the songs' own statics, which a quit
// mid-song has not finished making and so never tears down under it.
std::mutex g_worker_mutex;
std::shared_future<void>* g_songs_done = nullptr;  // never freed, as the thread may outlive exit
}  // namespace

void RenderSongsAhead() {
  std::lock_guard lock(g_worker_mutex);
  if (g_songs_done) return;
  auto done = std::make_shared<std::promise<void>>();
  g_songs_done = new std::shared_future<void>(done->get_future().share());
  std::thread([done] {
    MenuTracks();
    LevelTracks();
    done->set_value();
  }).detach();
}

void WaitForSongs() {
  std::shared_future<void> done;
  {
    std::lock_guard lock(g_worker_mutex);
    if (!g_songs_done) return;
    done = *g_songs_done;
  }
  done.wait();
}

double Warm() {
  auto start = std::chrono::steady_clock::now();
  EngineLoop();
  Coin();
  Fuel();
  Cup();
  Click();
  Stunt();
  MenuTracks();
  LevelTracks();
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  Log::Debug("Soundbank ready in {:.0f} ms", s * 1000);
  return s;
}

}  // namespace rl::soundbank
