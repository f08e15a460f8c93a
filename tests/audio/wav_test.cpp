// WAV files in and out: a round trip keeps the sound, and every malformed file is refused
// with a message that says which file and what is wrong.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_file.h"
#include "engine/testing/test_runtime.h"

namespace rl {
namespace {

// Appends the low byte first, as RIFF requires, using shifts so the host's byte order doesn't
// matter: 16 becomes 10 00 00 00 in hex.
void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

// A WAV with the given format fields and `dataBytes` of data; `extra` goes before "data".
std::string MakeWav(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                    uint32_t dataBytes, const std::string& extra = "") {
  std::string fmt;
  Put16(fmt, tag);
  Put16(fmt, channels);
  Put32(fmt, rate);
  // Bytes per second, multiplied out before the division by 8: 48000 Hz mono at 32 bits gives
  // 192000.
  Put32(fmt, rate * channels * bits / 8);
  Put16(fmt, static_cast<uint16_t>(channels * bits / 8));
  Put16(fmt, bits);
  std::string body = "WAVEfmt ";
  // The format fields above add up to 16 bytes: 2 + 2 + 4 + 4 + 2 + 2.
  Put32(body, 16);
  body += fmt + extra + "data";
  Put32(body, dataBytes);
  body += std::string(dataBytes, '\0');
  std::string out = "RIFF";
  // The RIFF size counts what follows it, so "WAVE" is included but "RIFF" and the size itself are
  // not.
  Put32(out, static_cast<uint32_t>(body.size()));
  return out + body;
}

std::string WriteFile(const std::string& dir, const std::string& name, const std::string& bytes) {
  std::string path = dir + name;
  // The temporary stream closes at the end of the statement, so the bytes are on disk before a
  // caller opens the path. Binary mode prevents newline translation.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(WavTest, RoundTripKeepsRateChannelsAndSamples) {
  TestRuntime rt;
  std::vector<float> stereo;
  // The left channel ramps from 0 to 0.49 every 50 frames while the right holds a negative
  // constant, so swapped or merged channels would show.
  for (int i = 0; i < 1000; ++i) {
    stereo.push_back(0.5f * static_cast<float>(i % 50) / 50.0f);
    stereo.push_back(-0.25f);
  }
  auto clip = AudioClip::FromSamples("ramp", stereo, 2, 22050);
  std::string path = rt.dataDir() + "ramp.wav";
  WriteWav(*clip, path);
  auto back = AudioClip::LoadWav(path);
  EXPECT_EQ(back->name(), "ramp.wav");
  EXPECT_EQ(back->channels(), 2);
  EXPECT_EQ(back->sampleRate(), 22050);
  EXPECT_EQ(back->frames(), 1000);
  EXPECT_NEAR(back->length(), 1000.0f / 22050.0f, 1e-6f);
  for (int64_t f : {0, 7, 49, 999}) {
    // The tolerance is about two 16-bit steps of 1/32768, leaving room for quantisation.
    EXPECT_NEAR(back->Sample(f, 0), clip->Sample(f, 0), 1.0f / 16000);
    EXPECT_NEAR(back->Sample(f, 1), -0.25f, 1.0f / 16000);
  }
}

TEST(WavTest, ReadsFloatFilesAndSkipsUnknownChunks) {
  TestRuntime rt;
  std::string list = "LIST";
  // The declared size leaves out the pad byte, so a reader must step over 4 bytes, not 3, to land
  // on "data".
  Put32(list, 3);
  list += "abc";
  list.push_back('\0');  // odd chunk sizes are padded
  // 16 bytes of 32-bit mono make the 4 frames expected below.
  std::string bytes = MakeWav(3, 1, 48000, 32, 16, list);
  auto clip = AudioClip::LoadWav(WriteFile(rt.dataDir(), "f.wav", bytes));
  EXPECT_EQ(clip->format(), AudioClip::Format::Float32);
  EXPECT_EQ(clip->frames(), 4);
  EXPECT_EQ(clip->sampleRate(), 48000);
}

TEST(WavTest, MalformedFilesAreRefusedWithTheReason) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  std::string truncated = MakeWav(1, 1, 44100, 16, 100);
  // The header still declares 100 data bytes, but only 50 remain.
  truncated.resize(truncated.size() - 50);
  // A stereo 16-bit frame takes 4 bytes, so 6 bytes hold one and a half.
  std::string odd_frames = MakeWav(1, 2, 44100, 16, 6);
  std::string no_data = MakeWav(1, 1, 44100, 16, 0);
  // With no samples, the last 8 bytes are the data chunk's own tag and size; cutting them leaves
  // only the format chunk.
  no_data.resize(no_data.size() - 8);
  std::string nan_sample = MakeWav(3, 1, 44100, 32, 4);
  // A little-endian float NaN. The explicit length is needed because the literal starts with a
  // zero byte.
  nan_sample.replace(nan_sample.size() - 4, 4, std::string("\x00\x00\xc0\x7f", 4));
  const Case cases[] = {
      {"text.wav", "hello, this is not audio", "not a RIFF/WAVE file"},
      {"empty.wav", "", "not a RIFF/WAVE file"},
      {"truncated.wav", truncated, "runs past the end of the file"},
      {"eight_bit.wav", MakeWav(1, 1, 44100, 8, 10), "unsupported encoding"},
      {"surround.wav", MakeWav(1, 6, 44100, 16, 12), "6 channels"},
      {"slow.wav", MakeWav(1, 1, 100, 16, 2), "sample rate 100 Hz"},
      {"odd.wav", odd_frames, "not a whole number of frames"},
      {"nodata.wav", no_data, "no data chunk"},
      {"nan.wav", nan_sample, "not a finite number"},
  };
  TestRuntime rt;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = WriteFile(rt.dataDir(), c.name, c.bytes);
    try {
      AudioClip::LoadWav(path);
      // Reached only if nothing was thrown; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << "loaded";
    } catch (const AudioClipError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(path), std::string::npos) << what;
      EXPECT_NE(what.find(c.reason), std::string::npos) << what;
    }
  }
  EXPECT_THROW(AudioClip::LoadWav(rt.dataDir() + "missing.wav"), AudioClipError);
}

TEST(AudioClipTest, BadShapesAreRefused) {
  EXPECT_THROW(AudioClip::FromSamples("x", std::vector<float>(10), 3, 44100), AudioClipError);
  EXPECT_THROW(AudioClip::FromSamples("x", std::vector<float>(9), 2, 44100), AudioClipError);
  EXPECT_THROW(AudioClip::FromSamples("x", std::vector<int16_t>(10), 1, 1000), AudioClipError);
  // Samples are scaled by 1/32768: 16384 reads as 0.5 and -32768 as exactly -1.
  auto ok = AudioClip::FromSamples("x", std::vector<int16_t>{16384, -32768}, 1, 8000);
  EXPECT_FLOAT_EQ(ok->Sample(0), 0.5f);
  EXPECT_FLOAT_EQ(ok->Sample(1), -1.0f);
  EXPECT_FLOAT_EQ(ok->Sample(2), 0.0f);  // past the end reads silence
}

}  // namespace
}  // namespace rl
