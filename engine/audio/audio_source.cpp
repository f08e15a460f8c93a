/*
 * Plays one main clip and overlapping one-shots for a component, through OpenAL voices when a
 * device exists and through virtual play heads when not. Play, Pause and Stop change the state in
 * `h_` and the AL sources at once; SyncToDevice then re-pushes the fields, moves the virtual heads
 * and retires finished one-shots. The module is looked up on first need, which also registers the
 * source with it, and DropDevice undoes both.
 */
#include "engine/audio/audio_source.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_module.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace rl {

namespace {
constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 4.0f;

bool AlPlaying(uint32_t s) {
  if (!s) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(s, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}
ALint AlState(uint32_t s) {
  ALint state = AL_INITIAL;
  if (s) alGetSourcei(s, AL_SOURCE_STATE, &state);
  return state;
}
}  // namespace

AudioSource::AudioSource(const AudioSource& o) = default;

// After OnDestroy the module pointer is already null and nothing happens here. Otherwise the
// source must unregister, because the module holds a raw pointer to it.
AudioSource::~AudioSource() {
  if (h_->module) {
    DropDevice();
  }
}

AudioModule* AudioSource::Module() {
  // The pointer is cached, so registration happens once; while no module is running, the next call
  // looks again.
  if (!h_->module) {
    h_->module = AudioModule::Current();
    if (h_->module) h_->module->Register(this);
  }
  return h_->module;
}

float AudioSource::SafeVolume() {
  float v = volume;
  bool bad = !std::isfinite(v) || v < 0.0f || v > 1.0f;
  if (bad && !h_->warnedVolume) {
    h_->warnedVolume = true;
    Log::Warn("AudioSource on '{}': volume {} out of 0..1, clamped",
              gameObject() ? gameObject()->name() : std::string("?"), v);
  }
  // std::clamp passes a NaN straight through, so non-finite values are caught first. An infinite
  // volume therefore also gives 1.
  if (!std::isfinite(v)) return 1.0f;
  return std::clamp(v, 0.0f, 1.0f);
}

float AudioSource::SafePitch() {
  float p = pitch;
  bool bad = !std::isfinite(p) || p < kMinPitch || p > kMaxPitch;
  if (bad && !h_->warnedPitch) {
    h_->warnedPitch = true;
    Log::Warn("AudioSource on '{}': pitch {} out of {}..{}, clamped",
              gameObject() ? gameObject()->name() : std::string("?"), p, kMinPitch, kMaxPitch);
  }
  // Infinity reads as 1, whereas a finite 9 is clamped to 4.
  if (!std::isfinite(p)) return 1.0f;
  return std::clamp(p, kMinPitch, kMaxPitch);
}

void AudioSource::PushMain() {
  if (!h_->al) return;
  alSourcef(h_->al, AL_GAIN, mute ? 0.0f : SafeVolume());
  alSourcef(h_->al, AL_PITCH, SafePitch());
  alSourcei(h_->al, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::Play() {
  if (!clip) return;
  if (gameObject() && !gameObject()->activeInHierarchy()) {
    Log::Warn("AudioSource on inactive object '{}' cannot play", gameObject()->name());
    return;
  }
  AudioModule* m = Module();
  h_->playing = clip;
  // Set before the device checks, so a source that gets no AL handle below still runs on its
  // virtual head.
  h_->virtualPlaying = true;
  h_->virtualPaused = false;
  h_->virtualHead = 0;
  if (!m || !m->hasDevice()) return;
  if (!h_->al) h_->al = m->NewSource();
  if (!h_->al) return;
  // OpenAL refuses a new buffer on a playing or paused source. Stopping also makes a paused source
  // start over instead of resuming.
  alSourceStop(h_->al);
  if (h_->boundClip != clip->id()) {
    alSourcei(h_->al, AL_BUFFER, static_cast<ALint>(m->BufferFor(clip)));
    h_->boundClip = clip->id();
  }
  PushMain();
  alSourcePlay(h_->al);
}

void AudioSource::Stop() {
  h_->virtualPlaying = false;
  h_->virtualPaused = false;
  h_->virtualHead = 0;
  if (h_->al) alSourceStop(h_->al);
  for (auto& s : h_->oneShots)
    if (h_->module) h_->module->ReleaseOneShotVoice(s.al);
  h_->oneShots.clear();
}

void AudioSource::Pause() {
  if (h_->virtualPlaying) h_->virtualPaused = true;
  if (AlPlaying(h_->al)) alSourcePause(h_->al);
  for (auto& s : h_->oneShots)
    if (AlPlaying(s.al)) alSourcePause(s.al);
}

void AudioSource::UnPause() {
  h_->virtualPaused = false;
  // Playing a stopped source would start it from the beginning, so only paused voices are resumed.
  if (AlState(h_->al) == AL_PAUSED) alSourcePlay(h_->al);
  for (auto& s : h_->oneShots)
    if (AlState(s.al) == AL_PAUSED) alSourcePlay(s.al);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
  if (!c) return;
  if (gameObject() && !gameObject()->activeInHierarchy()) {
    Log::Warn("AudioSource on inactive object '{}' cannot play", gameObject()->name());
    return;
  }
  if (!std::isfinite(volumeScale)) volumeScale = 1.0f;
  // There is no upper limit here; the product is capped when the gain is set, so volume 0.5 with
  // scale 4 plays at 1.
  volumeScale = std::max(0.0f, volumeScale);
  AudioModule* m = Module();
  OneShot shot;
  shot.clip = c;
  shot.volumeScale = volumeScale;
  shot.length = c->length();
  if (m && m->hasDevice()) {
    shot.al = m->AcquireOneShotVoice();
    if (!shot.al && !h_->oneShots.empty()) {
      // The pool is spent: cut this source's oldest one-shot and reuse its voice.
      shot.al = h_->oneShots.front().al;
      alSourceStop(shot.al);
      h_->oneShots.erase(h_->oneShots.begin());
    }
    // With no one-shot of its own to cut, the source gives up rather than take a voice from
    // another source.
    if (!shot.al) {
      Log::Debug("One-shot '{}' dropped: no voice free", c->name());
      return;
    }
    alSourcei(shot.al, AL_BUFFER, static_cast<ALint>(m->BufferFor(c)));
    alSourcei(shot.al, AL_LOOPING, AL_FALSE);
    alSourcef(shot.al, AL_GAIN, mute ? 0.0f : std::min(1.0f, SafeVolume() * volumeScale));
    alSourcef(shot.al, AL_PITCH, SafePitch());
    alSourcePlay(shot.al);
  }
  h_->oneShots.push_back(std::move(shot));
}

bool AudioSource::isPlaying() const {
  // Once an AL source exists its state decides: `virtualPlaying` is not cleared when an AL clip
  // runs out by itself.
  if (h_->al) return AlPlaying(h_->al);
  return h_->virtualPlaying && !h_->virtualPaused;
}

bool AudioSource::isPaused() const {
  if (h_->al) return AlState(h_->al) == AL_PAUSED;
  return h_->virtualPlaying && h_->virtualPaused;
}

int AudioSource::playingOneShots() const {
  int n = 0;
  for (auto& s : h_->oneShots) {
    // Paused one-shots count too; those without a voice count until their head reaches the clip's
    // length.
    if (s.al ? AlState(s.al) == AL_PLAYING || AlState(s.al) == AL_PAUSED : s.head < s.length) ++n;
  }
  return n;
}

float AudioSource::time() const {
  if (h_->al) {
    ALfloat t = 0;
    alGetSourcef(h_->al, AL_SEC_OFFSET, &t);
    return t;
  }
  return h_->virtualPlaying ? h_->virtualHead : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  float len = h_->playing ? h_->playing->length() : 0.0f;
  if (!std::isfinite(seconds)) seconds = 0;
  // Before the first Play the length is 0, so any time becomes 0. In a 3 s clip, 5 becomes 3.
  seconds = std::clamp(seconds, 0.0f, std::max(0.0f, len));
  h_->virtualHead = seconds;
  if (h_->al) alSourcef(h_->al, AL_SEC_OFFSET, seconds);
}

void AudioSource::OnEnable() {
  Module();
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  Stop();
  if (h_->module) {
    DropDevice();
  }
}

void AudioSource::SyncToDevice(float unscaledDelta) {
  PushMain();
  // The virtual head follows the mix's clock (real time) so silent runs match heard ones.
  if (!h_->al && h_->virtualPlaying && !h_->virtualPaused && h_->playing) {
    float len = h_->playing->length();
    h_->virtualHead += unscaledDelta * SafePitch();
    if (h_->virtualHead >= len) {
      if (loop && len > 0) {
        // Keeps the overshoot so the loop stays in time: in a 2 s clip a head of 2.05 continues at
        // 0.05. A zero length must not get here, as fmod would give NaN.
        h_->virtualHead = std::fmod(h_->virtualHead, len);
      } else {
        h_->virtualPlaying = false;
        h_->virtualHead = 0;
      }
    }
  }
  auto& shots = h_->oneShots;
  for (size_t i = 0; i < shots.size();) {
    OneShot& s = shots[i];
    bool done;
    if (s.al) {
      ALint st = AlState(s.al);
      done = st == AL_STOPPED || st == AL_INITIAL;
      if (!done) {
        alSourcef(s.al, AL_GAIN, mute ? 0.0f : std::min(1.0f, SafeVolume() * s.volumeScale));
        alSourcef(s.al, AL_PITCH, SafePitch());
      }
    } else {
      if (!h_->virtualPaused) s.head += unscaledDelta * SafePitch();
      done = s.head >= s.length;
    }
    if (done) {
      // The voice goes back before the erase, which invalidates `s`. The index then stays put
      // because the next shot has moved into this slot.
      if (s.al && h_->module) h_->module->ReleaseOneShotVoice(s.al);
      shots.erase(shots.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void AudioSource::DropDevice() {
  AudioModule* m = h_->module;
  if (m) {
    for (auto& s : h_->oneShots) m->ReleaseOneShotVoice(s.al);
    m->DeleteSource(h_->al);
    m->Unregister(this);
  }
  h_->oneShots.clear();
  h_->al = 0;
  // Forgotten along with the source, or Play would skip attaching the buffer to a new AL source
  // when the clip is the same.
  h_->boundClip = 0;
  h_->module = nullptr;
}

}  // namespace rl
