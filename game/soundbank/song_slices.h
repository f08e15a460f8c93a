#pragma once
// Making the game's clips a piece at a time. The page has one thread: a song made at once holds
// a frame for a third of a second, so there it is made in slices between frames instead
// (soundbank.cpp keeps the page's). A song made in slices is the song made at once, sample for
// sample: both are these same steps, only stopped and resumed in different places.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"
#include "game/soundbank/soundbank.h"

namespace rl::soundbank {

// Floats turned into the 16-bit samples a clip keeps, a chunk at a time. A song's floats are
// megabytes: the pages already converted are handed back to the system as the 16-bit copy grows
// (it is only reserved, so its pages come as they are written), and the two are never held
// whole at once.
class PcmCopy {
 public:
  static constexpr size_t kChunk = 64 * 1024;
  explicit PcmCopy(synth::Buffer floats);
  // Converts the next chunk; true once every sample is.
  bool Advance();
  std::shared_ptr<AudioClip> Take(const char* name);

 private:
  synth::Buffer floats_;
  std::vector<int16_t> pcm_;
  size_t done_ = 0;
};

// A float buffer as a 16-bit clip at once.
std::shared_ptr<AudioClip> Clip(const char* name, synth::Buffer b);

// One group's songs, in order (MenuTracks() or LevelTracks()), made a slice at a time.
class SongSlices {
 public:
  using Clock = std::chrono::steady_clock;
  // Work between looks at the clock: a fraction of a millisecond on a phone.
  static constexpr int64_t kSliceSamples = 8192;

  explicit SongSlices(SongGroup group);
  // Works until `deadline`, one slice at least; true once every song is made.
  bool Advance(Clock::time_point deadline);
  bool done() const;
  // The songs, once done (left empty here).
  std::vector<std::shared_ptr<AudioClip>> Take() { return std::move(made_); }

 private:
  SongGroup group_;
  size_t next_ = 0;  // the song being made
  std::optional<synth::LoopRender> render_;
  std::optional<PcmCopy> copy_;
  std::vector<std::shared_ptr<AudioClip>> made_;
};

}  // namespace rl::soundbank
