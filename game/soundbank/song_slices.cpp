/*
 * Turns a group's songs into 16-bit clips in small resumable steps. SongSlices holds at most one
 * song in progress: it starts a render, advances it slice by slice, hands the finished floats to a
 * PcmCopy, then stores the clip and moves on. Clip runs the same conversion to its end in one
 * call.
 */
#include "game/soundbank/song_slices.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <sys/mman.h>
#include <unistd.h>

#include "game/soundbank/makers.h"

namespace rl::soundbank {

namespace {
struct Song {
  Tune tune;
  const char* name;
};
constexpr Song kMenuSongs[] = {{Tune::MenuSunday, "menu_sunday"}, {Tune::MenuPorch, "menu_porch"}};
constexpr Song kLevelSongs[] = {{Tune::LevelHillClimb, "level_hill_climb"},
                                {Tune::LevelDustDevil, "level_dust_devil"},
                                {Tune::LevelLowOrbit, "level_low_orbit"}};

std::span<const Song> SongsOf(SongGroup group) {
  if (group == SongGroup::Menu) return kMenuSongs;
  return kLevelSongs;
}
}  // namespace

// Reserving the full size keeps push_back from reallocating and copying the samples midway.
PcmCopy::PcmCopy(synth::Buffer floats) : floats_(std::move(floats)) { pcm_.reserve(floats_.size()); }

bool PcmCopy::Advance() {
  const size_t start = done_;
  const size_t end = std::min(floats_.size(), start + kChunk);
  // Full scale is asymmetric: -1.0 gives -32768, while 1.0 gives 32768 and is clamped to 32767.
  for (size_t i = start; i < end; ++i)
    pcm_.push_back(static_cast<int16_t>(std::clamp(std::lround(floats_[i] * 32768.0f), -32768L, 32767L)));
  // Whole pages inside what was just read; never read again, so their contents may go.
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  // Rounding inward spares a page shared with floats still to be converted: with 4 KiB pages and
  // data 16 bytes into one, a 256 KiB chunk releases 63 pages.
  const uintptr_t from = (reinterpret_cast<uintptr_t>(floats_.data() + start) + page - 1) & ~(page - 1);
  const uintptr_t to = reinterpret_cast<uintptr_t>(floats_.data() + end) & ~(page - 1);
  if (end < floats_.size() && to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
  done_ = end;
  return done_ == floats_.size();
}

std::shared_ptr<AudioClip> PcmCopy::Take(const char* name) {
  // Swapping with an empty buffer frees the memory, where clear() would keep the capacity.
  synth::Buffer().swap(floats_);
  return AudioClip::FromSamples(name, std::move(pcm_), 1, synth::kSampleRate);
}

std::shared_ptr<AudioClip> Clip(const char* name, synth::Buffer b) {
  PcmCopy copy(std::move(b));
  while (!copy.Advance()) {
  }
  return copy.Take(name);
}

SongSlices::SongSlices(SongGroup group) : group_(group) {}

bool SongSlices::done() const { return next_ == SongsOf(group_).size(); }

bool SongSlices::Advance(Clock::time_point deadline) {
  const auto songs = SongsOf(group_);
  while (!done()) {
    if (copy_) {
      if (copy_->Advance()) {
        made_.push_back(copy_->Take(songs[next_].name));
        copy_.reset();
        ++next_;
      }
    } else if (render_) {
      if (render_->Advance(kSliceSamples)) {
        copy_.emplace(render_->Take());
        render_.reset();
      }
    } else {
      render_.emplace(MakeSong(songs[next_].tune));
    }
    // Checked after the step, so even a past deadline makes progress.
    if (Clock::now() >= deadline) break;
  }
  return done();
}

}  // namespace rl::soundbank
