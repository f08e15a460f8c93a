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

#include "engine/audio/audio_module.h"
#include "engine/core/log.h"
#include "game/soundbank/makers.h"
#include "game/soundbank/song_slices.h"

namespace rl::soundbank {

namespace {
// A headless run (the autopilot, a server) has nobody listening: its audio module mixes
// nothing, so an effect needs only its length, which sources still time. Synthesising the
// effects would be a fifth of such a run's work.
bool NobodyListens() {
  const AudioModule* audio = AudioModule::Current();
  return audio && !audio->hasDevice();
}

std::shared_ptr<AudioClip> Quiet(const char* name, int64_t samples) {
  return AudioClip::Silence(name, samples, 1, synth::kSampleRate);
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
int Slot(SongGroup group) { return group == SongGroup::Menu ? 0 : 1; }

// The page's songs, made a slice at a time once asked for (MakeSongSlices); nothing else makes
// them there. Never freed: what they make becomes the group's tracks.
SongSlices* g_slices[2] = {nullptr, nullptr};

// The group's songs made to the end: the page's slices finished if it started them.
std::vector<std::shared_ptr<AudioClip>> MakeGroup(SongGroup group) {
  SongSlices* started = g_slices[Slot(group)];
  SongSlices at_once(group);
  SongSlices& slices = started ? *started : at_once;
  slices.Advance(SongSlices::Clock::time_point::max());
  auto songs = slices.Take();
  g_made[Slot(group)] = true;
  return songs;
}
}  // namespace

// ("Tracks" in the game's tongue; built in the order the group's songs are listed.)
std::vector<std::shared_ptr<AudioClip>> MenuTracks() {
  static const std::vector<std::shared_ptr<AudioClip>> t = MakeGroup(SongGroup::Menu);
  return t;
}
std::vector<std::shared_ptr<AudioClip>> LevelTracks() {
  static const std::vector<std::shared_ptr<AudioClip>> t = MakeGroup(SongGroup::Levels);
  return t;
}

bool SongsMade(SongGroup group) { return g_made[Slot(group)]; }

std::vector<std::shared_ptr<AudioClip>> ReadySongs(SongGroup group) {
#ifdef __EMSCRIPTEN__
  // Asked for before it was made ahead, or while it still is: none yet, and the slices start.
  if (!g_made[Slot(group)]) {
    RenderSongsAhead(group);
    return {};
  }
#endif
  return group == SongGroup::Menu ? MenuTracks() : LevelTracks();
}

bool MakeSongSlices(double seconds) {
  const auto deadline = SongSlices::Clock::now() + std::chrono::duration_cast<SongSlices::Clock::duration>(
                                                       std::chrono::duration<double>(seconds));
  // The menu's songs first: they are heard first.
  for (int slot : {0, 1}) {
    SongSlices* slices = g_slices[slot];
    if (!slices || g_made[slot]) continue;
    if (!slices->Advance(deadline)) return true;
    g_made[slot] = true;
    if (SongSlices::Clock::now() >= deadline) return slot == 0 && g_slices[1] && !g_made[1];
  }
  return false;
}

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
  // The page has no threads: the group is made a slice at a time between frames.
  if (!g_slices[Slot(group)] && !g_made[Slot(group)]) g_slices[Slot(group)] = new SongSlices(group);
  return;
#endif
  const int slot = Slot(group);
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
