/*
 * Owns the OpenAL device and context, the buffers made from clips and a pool of one-shot voices.
 * Registered sources are synced in AfterUpdate; EndFrame then renders the elapsed time when the
 * output is a loopback device, and now and then frees the buffers of dead clips. If no context
 * could be opened, context_ stays null and the methods skip their OpenAL work, handing out 0 for
 * buffers and sources, so the game runs on in silence.
 */
#include "engine/audio/audio_module.h"

#include <AL/al.h>
#include <AL/alc.h>
#if RIDGELINE_AUDIO_LOOPBACK
#include <AL/alext.h>
#else
// The browser's OpenAL (Web Audio) takes float samples too, but ships no alext.h: the
// extension's two format numbers are all it needs from it.
#ifndef AL_FORMAT_MONO_FLOAT32
#define AL_FORMAT_MONO_FLOAT32 0x10010
#define AL_FORMAT_STEREO_FLOAT32 0x10011
#endif
#endif

#include <algorithm>
#include <cmath>

#include "engine/app/application.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace rl {

namespace {
// Sixteen overlapping one-shots is more than the game ever fires at once (a coin arc and a
// click); past that the oldest is cut rather than growing without bound.
constexpr size_t kMaxOneShotVoices = 16;
// Clips that died have their buffers freed this often (frames); cheap, and buffers are few.
constexpr int64_t kBufferSweepFrames = 120;

#if RIDGELINE_AUDIO_LOOPBACK
// Extension functions have to be fetched at run time; these stay null until
// LoadLoopbackEntryPoints has found them.
LPALCLOOPBACKOPENDEVICESOFT p_loopback_open = nullptr;
LPALCISRENDERFORMATSUPPORTEDSOFT p_format_supported = nullptr;
LPALCRENDERSAMPLESSOFT p_render = nullptr;

bool LoadLoopbackEntryPoints() {
  if (p_render) return true;
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
  p_loopback_open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  p_format_supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
      alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  p_render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
      alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  return p_loopback_open && p_format_supported && p_render;
}
#else
// Headless runs and audio tests mix into memory on the desktop only; the browser always plays
// through its device.
bool LoadLoopbackEntryPoints() { return false; }
#endif

// Anything not mono is taken as stereo, which holds because a clip cannot be built with other
// channel counts.
ALenum FormatOf(const AudioClip& c) {
  bool mono = c.channels() == 1;
  if (c.format() == AudioClip::Format::Int16) return mono ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  return mono ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32;
}
}  // namespace

AudioModule::AudioModule(AudioOutput output) {
  if (output == AudioOutput::Loopback)
    OpenLoopback();
  else if (output == AudioOutput::Device)
    OpenDevice();
  if (context_) {
    // Sound is heard at the listener: the game mixes by volume, not by distance.
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, app_paused_ ? 0.0f : listener_gain_);
  }
}

AudioModule::~AudioModule() { Close(); }

AudioModule* AudioModule::Current() {
  Application* app = Application::Current();
  return app ? app->FindModule<AudioModule>() : nullptr;
}

void AudioModule::OpenDevice() {
  device_ = alcOpenDevice(nullptr);
  if (!device_) {
    Log::Warn("No sound device could be opened: the game runs silent");
    return;
  }
  context_ = alcCreateContext(device_, nullptr);
  if (!context_ || !alcMakeContextCurrent(context_)) {
    Log::Warn("The sound device refused a context: the game runs silent");
    // Close copes with a half-open state, so it serves both failures: no context at all, or one
    // that could not be made current.
    Close();
    return;
  }
  ALCint rate = 0;
  alcGetIntegerv(device_, ALC_FREQUENCY, 1, &rate);
  // A device that reports no rate leaves sample_rate_ as it was.
  if (rate > 0) sample_rate_ = rate;
}

void AudioModule::OpenLoopback() {
  if (!LoadLoopbackEntryPoints()) {
    Log::Warn("OpenAL has no ALC_SOFT_loopback: headless audio runs silent");
    return;
  }
#if RIDGELINE_AUDIO_LOOPBACK
  device_ = p_loopback_open(nullptr);
  if (!device_ || !p_format_supported(device_, kLoopbackRate, ALC_MONO_SOFT, ALC_FLOAT_SOFT)) {
    Log::Warn("OpenAL loopback device unavailable: headless audio runs silent");
    Close();
    return;
  }
  // Mono float, no HRTF and no output limiter: what tests measure is the plain sum of sources.
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT,
                          ALC_FORMAT_TYPE_SOFT,     ALC_FLOAT_SOFT,
                          ALC_FREQUENCY,            kLoopbackRate,
                          ALC_HRTF_SOFT,            ALC_FALSE,
                          ALC_OUTPUT_LIMITER_SOFT,  ALC_FALSE,
                          0};
  context_ = alcCreateContext(device_, attrs);
  if (!context_ || !alcMakeContextCurrent(context_)) {
    Log::Warn("OpenAL loopback context refused: headless audio runs silent");
    Close();
    return;
  }
  // Set only once the context is current, so RenderSamples never renders from a device that is not
  // fully open.
  loopback_ = true;
  sample_rate_ = kLoopbackRate;
#endif
}

void AudioModule::Close() {
  // Sources first: their AL names must go while the context is still current.
  std::vector<AudioSource*> sources;
  // Swapping empties the member first, so the loop below walks its own list even if a source
  // unregisters while it drops its device.
  sources.swap(sources_);
  for (AudioSource* s : sources) s->DropDevice();
  if (context_) {
    for (uint32_t v : free_voices_) alDeleteSources(1, &v);
    for (uint32_t v : busy_voices_) {
      alSourceStop(v);
      alDeleteSources(1, &v);
    }
    // Buffers go after the voices, since OpenAL refuses to delete a buffer that is still attached
    // to a source.
    for (auto& [id, b] : buffers_) alDeleteBuffers(1, &b.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  free_voices_.clear();
  busy_voices_.clear();
  buffers_.clear();
  // Cleared so that a second Close, such as the destructor's after a failed open, finds nothing
  // left to free.
  context_ = nullptr;
  if (device_) alcCloseDevice(device_);
  device_ = nullptr;
  loopback_ = false;
}

void AudioModule::SetListenerGain(float gain) {
  // std::clamp would let a NaN through, so non-finite gains become 1 first. Finite ones are
  // limited: 2 gives 1 and -0.5 gives 0.
  if (!std::isfinite(gain)) gain = 1.0f;
  listener_gain_ = std::clamp(gain, 0.0f, 1.0f);
  if (context_) alListenerf(AL_GAIN, app_paused_ ? 0.0f : listener_gain_);
}

// Pausing only mutes the listener and stops no source. The wanted gain stays in listener_gain_, so
// a change made during the pause is heard on resuming.
void AudioModule::OnApplicationPause(bool paused) {
  app_paused_ = paused;
  if (context_) alListenerf(AL_GAIN, app_paused_ ? 0.0f : listener_gain_);
}

void AudioModule::SetListenerPosition(Vec3 p) {
  listener_pos_ = p;
  if (context_) alListener3f(AL_POSITION, p.x, p.y, p.z);
}

// Loopback output is mono, so one frame is one float. The zeros filled in first are the result
// when there is no loopback device, and a capture records them all the same.
std::vector<float> AudioModule::RenderSamples(int frames) {
  std::vector<float> out;
  if (frames <= 0) return out;
  out.assign(static_cast<size_t>(frames), 0.0f);
#if RIDGELINE_AUDIO_LOOPBACK
  if (loopback_) p_render(device_, out.data(), frames);
#endif
  if (capture_) captured_.insert(captured_.end(), out.begin(), out.end());
  return out;
}

void AudioModule::AfterUpdate() {
  last_delta_ = Time::unscaledDeltaTime();
  // Indexing with the size read anew each time keeps the loop valid if a source registered on the
  // way makes the vector reallocate.
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->SyncToDevice(last_delta_);
}

void AudioModule::EndFrame() {
  ++frame_;
  if (loopback_) {
    // Real time, not game time: a paused game (time scale 0) still sounds its menus.
    owed_samples_ += static_cast<double>(Time::unscaledDeltaTime()) * sample_rate_;
    int n = static_cast<int>(std::floor(owed_samples_));
    // The fraction is carried over, so rounding down loses no time in the long run: with 735.6
    // samples owed, 735 are rendered and 0.6 waits for the next frame.
    owed_samples_ -= n;
    RenderSamples(n);
  }
  if (frame_ % kBufferSweepFrames == 0) CollectUnusedBuffers();
}

// Gives the one buffer shared by every source playing this clip, uploading the samples on first
// use. The cache holds the clip weakly, so it does not keep it alive; OpenAL has its own copy of
// the samples.
uint32_t AudioModule::BufferFor(const std::shared_ptr<AudioClip>& clip) {
  if (!context_ || !clip) return 0;
  auto it = buffers_.find(clip->id());
  if (it != buffers_.end()) return it->second.buffer;
  ALuint b = 0;
  // Reading the error clears it, so the check below sees only what these calls caused.
  alGetError();
  alGenBuffers(1, &b);
  alBufferData(b, FormatOf(*clip), clip->data(), static_cast<ALsizei>(clip->dataBytes()),
               clip->sampleRate());
  if (ALenum err = alGetError(); err != AL_NO_ERROR) {
    Log::Error("OpenAL refused the samples of clip '{}' (error 0x{:x})", clip->name(), err);
    if (b) alDeleteBuffers(1, &b);
    // Nothing is cached after a failure, so the next request for the clip tries the upload again.
    return 0;
  }
  buffers_[clip->id()] = CachedBuffer{clip, b};
  return b;
}

void AudioModule::CollectUnusedBuffers() {
  if (!context_) return;
  // The step is taken inside the loop, because erase already returns the next entry.
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alGetError();
      alDeleteBuffers(1, &it->second.buffer);
      // Still attached somewhere: keep it for the next sweep.
      if (alGetError() != AL_NO_ERROR) {
        ++it;
        continue;
      }
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

uint32_t AudioModule::NewSource() {
  if (!context_) return 0;
  ALuint s = 0;
  alGetError();
  alGenSources(1, &s);
  if (alGetError() != AL_NO_ERROR) {
    Log::Error("OpenAL refused another source");
    return 0;
  }
  // Position zero relative to the listener puts the source right on it, wherever
  // SetListenerPosition moves the listener.
  alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(s, AL_POSITION, 0, 0, 0);
  return s;
}

void AudioModule::DeleteSource(uint32_t source) {
  if (!context_ || !source) return;
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
  alDeleteSources(1, &source);
}

// Reuses an idle voice before making a new one. Voices are made only when none is idle and fewer
// than sixteen are busy, so the pool never exceeds sixteen; with all of them busy the caller gets
// 0.
uint32_t AudioModule::AcquireOneShotVoice() {
  if (!context_) return 0;
  uint32_t v = 0;
  if (!free_voices_.empty()) {
    v = free_voices_.back();
    free_voices_.pop_back();
  } else if (busy_voices_.size() < kMaxOneShotVoices) {
    v = NewSource();
    if (!v) return 0;
  } else {
    return 0;
  }
  busy_voices_.push_back(v);
  return v;
}

void AudioModule::ReleaseOneShotVoice(uint32_t source) {
  if (!context_ || !source) return;
  auto it = std::find(busy_voices_.begin(), busy_voices_.end(), source);
  // A voice that is not busy is ignored, so releasing it twice cannot put it in the free list
  // twice and hand it to two sounds.
  if (it == busy_voices_.end()) return;
  busy_voices_.erase(it);
  alSourceStop(source);
  // Detached so that an idle voice does not keep CollectUnusedBuffers from deleting the buffer it
  // last played.
  alSourcei(source, AL_BUFFER, 0);
  free_voices_.push_back(source);
}

// The list holds plain pointers and owns nothing, so a source must be unregistered before it is
// destroyed. Registering twice keeps one entry, which means one sync per frame.
void AudioModule::Register(AudioSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioModule::Unregister(AudioSource* s) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end());
}

}  // namespace rl
