#pragma once
// The sound device as an engine module. With a real device OpenAL mixes on its own thread and
// the module only pushes source fields each frame. Loopback (the audio tests and tools) never
// opens a device: it mixes through the ALC_SOFT_loopback extension into memory, exactly the
// frame's worth of samples each frame (fractions carried over), so what a test hears is a pure
// function of what it played. Silent (a headless game: nobody listens) opens nothing and mixes
// nothing. When no device can be opened the game runs silent, logs that once, and sources keep
// virtual play heads (see AudioSource).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/app/engine_module.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

#include <AL/alc.h>

namespace rl {

class AudioSource;

// Where the mix goes: a sound card, memory (to be listened to by a test or tool), or nowhere.
enum class AudioOutput { Device, Loopback, Silent };

class AudioModule : public EngineModule {
 public:
  static constexpr int kLoopbackRate = 44100;

  explicit AudioModule(AudioOutput output);
  // headless: loopback, else the sound card.
  explicit AudioModule(bool headless)
      : AudioModule(headless ? AudioOutput::Loopback : AudioOutput::Device) {}
  ~AudioModule() override;
  AudioModule(const AudioModule&) = delete;
  AudioModule& operator=(const AudioModule&) = delete;

  // The module of the running application, or null.
  static AudioModule* Current();

  bool hasDevice() const { return context_ != nullptr; }
  // Lets the device go and runs silent from here on, exactly as when none could be opened
  // (playing sources stop being heard but keep their virtual play heads from the next Play).
  void CloseDevice() { Close(); }
  bool isLoopback() const { return loopback_; }
  int sampleRate() const { return sample_rate_; }

  // Master gain (0..1) and where the listener stands.
  void SetListenerGain(float gain);
  float listenerGain() const { return listener_gain_; }
  // Silent while the application is paused (in the background, unfocused), whatever the
  // master gain says; the gain comes back with the player.
  void OnApplicationPause(bool paused) override;
  bool silencedByPause() const { return app_paused_; }
  void SetListenerPosition(Vec3 p);
  Vec3 listenerPosition() const { return listener_pos_; }

  // Loopback output: mono float samples at sampleRate(), appended each frame while capture is
  // on (off by default, so long headless runs do not grow memory).
  void SetCaptureEnabled(bool on) { capture_ = on; }
  bool captureEnabled() const { return capture_; }
  const std::vector<float>& CapturedSamples() const { return captured_; }
  void ClearCapture() { captured_.clear(); }
  // Mixes `frames` samples now (loopback only; appended to the capture when it is on).
  // Returns them. The frame loop calls this itself; tools may call it between frames.
  std::vector<float> RenderSamples(int frames);

  void AfterUpdate() override;
  void EndFrame() override;

  // Source side. AL buffer for `clip` on this device (made on first use; 0 without device).
  uint32_t BufferFor(const std::shared_ptr<AudioClip>& clip);
  // A fresh AL source set up for non-positional playback (0 without device or when OpenAL
  // refuses more).
  uint32_t NewSource();
  void DeleteSource(uint32_t source);
  // One-shot voices come from a shared pool; returns 0 when none can be had.
  uint32_t AcquireOneShotVoice();
  void ReleaseOneShotVoice(uint32_t source);
  void Register(AudioSource* s);
  void Unregister(AudioSource* s);

 private:
  void OpenDevice();
  void OpenLoopback();
  void Close();
  void CollectUnusedBuffers();

  bool loopback_ = false;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  int sample_rate_ = kLoopbackRate;
  float listener_gain_ = 1.0f;
  bool app_paused_ = false;
  Vec3 listener_pos_{};
  bool capture_ = false;
  std::vector<float> captured_;
  double owed_samples_ = 0;
  struct CachedBuffer {
    std::weak_ptr<AudioClip> clip;
    uint32_t buffer = 0;
  };
  std::unordered_map<uint64_t, CachedBuffer> buffers_;
  std::vector<uint32_t> free_voices_;
  std::vector<uint32_t> busy_voices_;
  std::vector<AudioSource*> sources_;
  int64_t frame_ = 0;
  float last_delta_ = 0;
};

}  // namespace rl
