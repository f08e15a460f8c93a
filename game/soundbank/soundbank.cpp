#include "game/soundbank/soundbank.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <memory>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include <sys/mman.h>
#include <unistd.h>

#include "engine/audio/audio_module.h"
#include "engine/core/log.h"
#include "game/soundbank/makers.h"

namespace rl::soundbank {

namespace {
// Kept as 16-bit: what the sound card gets anyway, and half the memory of the floats the
// synthesiser works in (the five songs alone are tens of megabytes as floats).
std::shared_ptr<AudioClip> Clip(const char* name, synth::Buffer b) {
  // A song's floats are megabytes: the pages already converted are handed back to the system
  // as the 16-bit copy grows (it is only reserved, so its pages come as they are written), and
  // the two are never held whole at once.
  constexpr size_t kChunk = 64 * 1024;
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  std::vector<int16_t> pcm;
  pcm.reserve(b.size());
  for (size_t start = 0; start < b.size(); start += kChunk) {
    const size_t end = std::min(b.size(), start + kChunk);
    for (size_t i = start; i < end; ++i)
      pcm.push_back(static_cast<int16_t>(std::clamp(std::lround(b[i] * 32768.0f), -32768L, 32767L)));
    // Whole pages inside what was just read; never read again, so their contents may go.
    const uintptr_t from = (reinterpret_cast<uintptr_t>(b.data() + start) + page - 1) & ~(page - 1);
    const uintptr_t to = reinterpret_cast<uintptr_t>(b.data() + end) & ~(page - 1);
    if (end < b.size() && to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
  }
  synth::Buffer().swap(b);
  return AudioClip::FromSamples(name, std::move(pcm), 1, synth::kSampleRate);
}

std::shared_ptr<AudioClip> Track(Tune t, const char* name) {
  return Clip(name, synth::RenderLoop(MakeSong(t)));
}
}  // namespace

namespace {
// A headless run (the autopilot, a server) has nobody listening: its audio module mixes
// nothing, so an effect needs only its length, which sources still time. Synthesising the
// effects would be a fifth of such a run's work.
bool NobodyListens() {
  const AudioModule* audio = AudioModule::Current();
  return audio && !audio->hasDevice();
}

std::shared_ptr<AudioClip> Quiet(const char* name, int64_t samples) {
  return AudioClip::FromSamples(name, std::vector<int16_t>(static_cast<size_t>(samples), 0), 1,
                                synth::kSampleRate);
}

// One effect: made once when first wanted by someone listening; with nobody listening, a silent
// clip of its length (kept apart, so a later listener still gets the real one).
template <synth::Buffer (*Make)()>
std::shared_ptr<AudioClip> Effect(const char* name, int64_t samples) {
  if (NobodyListens()) {
    static const auto quiet = Quiet(name, samples);
    return quiet;
  }
  static const auto c = Clip(name, Make());
  return c;
}
}  // namespace

std::shared_ptr<AudioClip> EngineLoop() {
  return Effect<MakeEngineLoop>("engine_loop", kEngineLoopSamples);
}
std::shared_ptr<AudioClip> Coin() {
  return Effect<MakeCoin>("coin", synth::SecondsToSamples(kCoinSeconds));
}
std::shared_ptr<AudioClip> Fuel() {
  return Effect<MakeFuel>("fuel", synth::SecondsToSamples(kFuelSeconds));
}
std::shared_ptr<AudioClip> Cup() { return Effect<MakeCup>("cup", synth::SecondsToSamples(kCupSeconds)); }
std::shared_ptr<AudioClip> Stunt() {
  return Effect<MakeStunt>("stunt", synth::SecondsToSamples(kStuntSeconds));
}
std::shared_ptr<AudioClip> Thud() {
  return Effect<MakeThud>("thud", synth::SecondsToSamples(kThudSeconds));
}
std::shared_ptr<AudioClip> Click() {
  return Effect<MakeClick>("click", synth::SecondsToSamples(kClickSeconds));
}

namespace {
std::atomic<bool> g_made[2] = {false, false};
}  // namespace

std::vector<std::shared_ptr<AudioClip>> MenuTracks() {
  static const std::vector<std::shared_ptr<AudioClip>> t = [] {
    std::vector<std::shared_ptr<AudioClip>> songs{Track(Tune::MenuSunday, "menu_sunday"),
                                                  Track(Tune::MenuPorch, "menu_porch")};
    g_made[0] = true;
    return songs;
  }();
  return t;
}
std::vector<std::shared_ptr<AudioClip>> LevelTracks() {
  static const std::vector<std::shared_ptr<AudioClip>> t = [] {
    std::vector<std::shared_ptr<AudioClip>> songs{Track(Tune::LevelHillClimb, "level_hill_climb"),
                                                  Track(Tune::LevelDustDevil, "level_dust_devil"),
                                                  Track(Tune::LevelLowOrbit, "level_low_orbit")};
    g_made[1] = true;
    return songs;
  }();
  return t;
}

bool SongsMade(SongGroup group) { return g_made[group == SongGroup::Menu ? 0 : 1]; }

namespace {
// The workers are let go: a game that quits while songs are still being made does not wait for
// them (the process ends the thread). What they fill are the songs' own statics, which a quit
// mid-song has not finished making and so never tears down under it.
std::mutex g_worker_mutex;
// One per group; never freed, as the threads may outlive exit.
std::shared_future<void>* g_songs_done[2] = {nullptr, nullptr};
}  // namespace

void RenderSongsAhead(SongGroup group) {
#ifdef __EMSCRIPTEN__
  // The page has no threads: each group is made when a screen first asks for it.
  (void)group;
  return;
#endif
  const int slot = group == SongGroup::Menu ? 0 : 1;
  std::lock_guard lock(g_worker_mutex);
  if (g_songs_done[slot]) return;
  auto done = std::make_shared<std::promise<void>>();
  g_songs_done[slot] = new std::shared_future<void>(done->get_future().share());
  std::thread([done, group] {
    if (group == SongGroup::Menu) MenuTracks();
    else LevelTracks();
    done->set_value();
  }).detach();
}

void WaitForSongs() {
  std::vector<std::shared_future<void>> started;
  {
    std::lock_guard lock(g_worker_mutex);
    for (auto* done : g_songs_done)
      if (done) started.push_back(*done);
  }
  for (auto& done : started) done.wait();
}

double Warm() {
  auto start = std::chrono::steady_clock::now();
  EngineLoop();
  Coin();
  Fuel();
  Cup();
  Click();
  Stunt();
  Thud();
  MenuTracks();
  LevelTracks();
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  Log::Debug("Soundbank ready in {:.0f} ms", s * 1000);
  return s;
}

}  // namespace rl::soundbank
