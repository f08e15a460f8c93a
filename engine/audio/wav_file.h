#pragma once
// Writing clips to disk as WAV, for the listening tool and for checks with sox. Reading is
// AudioClip::LoadWav.
#include <string>

#include "engine/audio/audio_clip.h"

namespace rl {

// 16-bit PCM WAV (float clips are converted with clamping). Throws AudioClipError when the
// file cannot be written.
void WriteWav(const AudioClip& clip, const std::string& path);

}  // namespace rl
