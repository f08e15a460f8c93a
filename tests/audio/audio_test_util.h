#pragma once
// Shared set-up of the audio tests: a headless runtime with capture on, and tones to play.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/testing/test_runtime.h"

namespace rl::testing {

inline std::shared_ptr<AudioClip> SineClip(float hz, float seconds, float amplitude = 0.5f,
                                           const std::string& name = "sine") {
  const int rate = 44100;
  std::vector<float> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = amplitude * static_cast<float>(std::sin(6.283185307179586 * hz * static_cast<double>(i) / rate));
  return AudioClip::FromSamples(name, std::move(s), 1, rate);
}

struct AudioRig {
  TestRuntime rt;
  AudioModule* audio = nullptr;
  AudioRig() {
    rt.NewScene();
    audio = rt.app().FindModule<AudioModule>();
    if (audio) audio->SetCaptureEnabled(true);
  }
  AudioSource* NewSource(const std::string& name = "Speaker") {
    return rt.world().CreateObject(name)->AddComponent<AudioSource>();
  }
  // Runs `frames` frames and returns what was heard during them.
  std::vector<float> Listen(int frames) {
    audio->ClearCapture();
    rt.Frames(frames);
    return audio->CapturedSamples();
  }
};

}  // namespace rl::testing
