/*
 * Builds PCM clips and reads them back as device data or floats. Each factory here goes through
 * Make, which checks the shape and fills the header, and then attaches its own payload: float
 * samples, 16-bit samples, or only a silence flag. Silence is marked Int16 while its 16-bit vector
 * stays empty, so the readers must test the flag before they look at the format.
 */
#include "engine/audio/audio_clip.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>

namespace rl {

namespace {
// Atomic, so clips built on different threads still get different ids.
std::atomic<uint64_t> g_next_clip_id{1};

void CheckShape(const std::string& name, size_t samples, int channels, int sampleRate) {
  if (channels != 1 && channels != 2)
    throw AudioClipError(fmt::format("audio clip '{}': {} channels (only mono or stereo)", name,
                                     channels));
  if (sampleRate < 8000 || sampleRate > 192000)
    throw AudioClipError(
        fmt::format("audio clip '{}': sample rate {} Hz out of 8000..192000", name, sampleRate));
  // The channel check above must come first, since it keeps this divisor from being zero. Five
  // samples in stereo are refused; zero samples pass and give a clip of zero frames.
  if (samples % static_cast<size_t>(channels) != 0)
    throw AudioClipError(fmt::format(
        "audio clip '{}': {} samples do not split into {} channels", name, samples, channels));
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Make(std::string name, size_t samples, int channels,
                                           int sampleRate, Format format) {
  CheckShape(name, samples, channels, sampleRate);
  // The constructor is private, so std::make_shared could not call it.
  std::shared_ptr<AudioClip> c(new AudioClip());
  c->name_ = std::move(name);
  c->channels_ = channels;
  c->sample_rate_ = sampleRate;
  c->format_ = format;
  c->frames_ = static_cast<int64_t>(samples) / channels;
  c->id_ = g_next_clip_id++;
  return c;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples,
                                                  int channels, int sampleRate) {
  auto c = Make(std::move(name), samples.size(), channels, sampleRate, Format::Float32);
  c->pcmf_ = std::move(samples);
  return c;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int channels, int sampleRate) {
  auto c = Make(std::move(name), samples.size(), channels, sampleRate, Format::Int16);
  c->pcm16_ = std::move(samples);
  return c;
}

std::shared_ptr<AudioClip> AudioClip::Silence(std::string name, int64_t frames, int channels,
                                              int sampleRate) {
  if (frames < 0)
    throw AudioClipError(fmt::format("audio clip '{}': {} frames of silence", name, frames));
  // A channel count of zero or less is raised to 1 only for this product, where a negative one
  // would wrap to a huge size; Make still gets the real count and refuses it.
  auto c = Make(std::move(name), static_cast<size_t>(frames) * static_cast<size_t>(std::max(channels, 1)),
                channels, sampleRate, Format::Int16);
  c->silent_ = true;
  return c;
}

const void* AudioClip::data() const {
  if (silent_) {
    // Threads arriving together wait for one fill, and the vector is not resized afterwards, so
    // the returned pointer stays good for the clip's life.
    std::call_once(silence_made_, [this] {
      silence_.assign(static_cast<size_t>(frames_ * channels_), 0);
    });
    return silence_.data();
  }
  return format_ == Format::Int16 ? static_cast<const void*>(pcm16_.data())
                                  : static_cast<const void*>(pcmf_.data());
}

size_t AudioClip::dataBytes() const {
  // Worked out from the shape, so asking for the size does not create the zeros: 100 stereo frames
  // are 400 bytes.
  if (silent_) return static_cast<size_t>(frames_ * channels_) * sizeof(int16_t);
  return format_ == Format::Int16 ? pcm16_.size() * sizeof(int16_t) : pcmf_.size() * sizeof(float);
}

float AudioClip::Sample(int64_t frame, int channel) const {
  if (frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) return 0.0f;
  if (silent_) return 0.0f;
  size_t i = static_cast<size_t>(frame * channels_ + channel);
  // Dividing by 32768 maps -32768 to exactly -1, while 32767 stays just below 1.
  return format_ == Format::Int16 ? static_cast<float>(pcm16_[i]) / 32768.0f : pcmf_[i];
}

std::vector<float> AudioClip::ToFloat() const {
  if (silent_) return std::vector<float>(static_cast<size_t>(frames_ * channels_), 0.0f);
  if (format_ == Format::Float32) return pcmf_;
  std::vector<float> out(pcm16_.size());
  for (size_t i = 0; i < pcm16_.size(); ++i) out[i] = static_cast<float>(pcm16_[i]) / 32768.0f;
  return out;
}

}  // namespace rl
