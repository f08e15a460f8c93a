#pragma once
// A component that plays clips. The fields are plain and copy with the component (templates
// clone them); the OpenAL handles are Transient, so a clone gets its own. The audio module
// pushes the fields to OpenAL every frame, so writing `volume` or `pitch` takes effect by the
// end of the frame; Play/Stop/Pause act at once.
//
// Ranges: volume is clamped to 0..1 and pitch to 0.05..4 (a NaN reads as the default), with
// a warning the first time a source is given a bad value.
//
// Without a sound device (the game running silent) every call is accepted and nothing is
// heard, but the source keeps a virtual play head driven by frame time, so isPlaying() and
// time() still behave as they would with sound: a non-looping clip stops at its end.
//
// The source is heard at the listener (no distance attenuation): a side-view game keeps its
// mix steady rather than panning with the camera.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace rl {

class AudioModule;

class AudioSource : public ComponentT<AudioSource> {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& o);
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;  // starts `clip` when enabled

  // Starts `clip` from its beginning (restarts if playing). No clip: nothing happens.
  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  void Pause();
  void UnPause();
  // Plays `c` once over whatever the source plays, at volume × volumeScale and the source's
  // pitch; several may overlap (a small shared pool; the oldest is cut when it runs out).
  void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1.0f);

  // Whether the main clip plays (not paused, not stopped, not run to its end). One-shots
  // do not count; see playingOneShots().
  bool isPlaying() const;
  bool isPaused() const;
  int playingOneShots() const;
  // Play head of the main clip in seconds.
  float time() const;
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Module side: pushes the fields to OpenAL and advances the virtual play head.
  void SyncToDevice(float unscaledDelta);
  // Module side: the device goes away; forget every handle.
  void DropDevice();

 private:
  struct OneShot {
    uint32_t al = 0;
    std::shared_ptr<AudioClip> clip;  // kept alive while its buffer plays
    float volumeScale = 1;
    float head = 0;     // virtual play head (silent mode)
    float length = 0;
  };
  struct Handles {
    AudioModule* module = nullptr;
    uint32_t al = 0;            // main AL source, 0 until first needed
    uint64_t boundClip = 0;     // clip id attached to `al`
    std::shared_ptr<AudioClip> playing;  // clip the main voice plays (kept alive)
    bool virtualPlaying = false;
    bool virtualPaused = false;
    float virtualHead = 0;
    std::vector<OneShot> oneShots;
    bool warnedVolume = false;
    bool warnedPitch = false;
  };

  AudioModule* Module();
  float SafeVolume();
  float SafePitch();
  void PushMain();
  Transient<Handles> h_;
};

}  // namespace rl
