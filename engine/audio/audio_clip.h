#pragma once
// A sound in memory: immutable PCM, shared by every source that plays it. The samples are
// either 16-bit integers or 32-bit floats, interleaved when stereo. OpenAL buffers are made
// from it lazily by the audio module, once per device, so a clip can be built before any
// device exists (the soundbank synthesises at start-up) and outlive a device.
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace rl {

// Raised for a clip that cannot be built or loaded; the message names the file (if any) and
// what was wrong with it.
class AudioClipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AudioClip {
 public:
  enum class Format { Int16, Float32 };

  // channels 1 or 2, sampleRate 8000..192000, samples interleaved; a float clip keeps its
  // samples as given (values beyond ±1 are the caller's fault and are not clamped).
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                int channels, int sampleRate);
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples,
                                                int channels, int sampleRate);
  // Silence of `frames` sample frames (16-bit): it holds no samples until a device asks for its
  // data(), so a clip that is only timed (nobody listens) costs no memory or zero-filling.
  static std::shared_ptr<AudioClip> Silence(std::string name, int64_t frames, int channels,
                                            int sampleRate);
  // RIFF/WAVE, PCM 16-bit or IEEE float 32-bit, mono or stereo. Throws AudioClipError.
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sample_rate_; }
  Format format() const { return format_; }
  // Sample frames (one sample per channel).
  int64_t frames() const { return frames_; }
  // Length in seconds.
  float length() const { return static_cast<float>(frames_) / static_cast<float>(sample_rate_); }

  // Raw interleaved data for the device: int16 or float according to format(). Silence makes
  // its zeros here, on the first call (from any thread).
  const void* data() const;
  size_t dataBytes() const;

  // One sample as a float in -1..1 (int16 scaled by 1/32768).
  float Sample(int64_t frame, int channel = 0) const;
  // All samples as floats, interleaved.
  std::vector<float> ToFloat() const;

  // Unique for the process's life: the module keys its per-device buffers by it.
  uint64_t id() const { return id_; }

 private:
  AudioClip() = default;
  // The header of a new clip: name, shape and id; the caller moves the samples in.
  static std::shared_ptr<AudioClip> Make(std::string name, size_t samples, int channels,
                                         int sampleRate, Format format);
  std::string name_;
  int channels_ = 1;
  int sample_rate_ = 44100;
  Format format_ = Format::Float32;
  int64_t frames_ = 0;
  std::vector<int16_t> pcm16_;
  std::vector<float> pcmf_;
  uint64_t id_ = 0;
  // Silence: its samples are all zero and made only by data().
  bool silent_ = false;
  mutable std::once_flag silence_made_;
  mutable std::vector<int16_t> silence_;
};

}  // namespace rl
