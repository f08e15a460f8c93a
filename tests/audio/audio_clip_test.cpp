// A silent clip knows its shape without holding samples: whatever asks for them (a device, a
// WAV writer, a test) gets zeros of the full length.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "tests/audio/audio_test_util.h"
#include "tests/audio/signal_measure.h"

namespace rl {
namespace {

TEST(AudioClipTest, SilenceHasItsShapeAndEveryAnswerIsZeros) {
  struct Case {
    int64_t frames;
    int channels;
    int rate;
  };
  const Case cases[] = {{0, 1, 44100}, {1, 1, 8000}, {22050, 2, 22050}, {44100, 1, 44100}, {7, 2, 192000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.frames << " frames x " << c.channels << " at " << c.rate);
    const auto clip = AudioClip::Silence("quiet", c.frames, c.channels, c.rate);
    EXPECT_EQ(clip->name(), "quiet");
    EXPECT_EQ(clip->frames(), c.frames);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->sampleRate(), c.rate);
    EXPECT_EQ(clip->format(), AudioClip::Format::Int16);
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.frames) / static_cast<float>(c.rate));
    const size_t samples = static_cast<size_t>(c.frames * c.channels);
    EXPECT_EQ(clip->dataBytes(), samples * sizeof(int16_t));
    for (int64_t f : {int64_t{0}, c.frames / 2, c.frames - 1}) {
      for (int ch = 0; ch < c.channels; ++ch) EXPECT_EQ(clip->Sample(f, ch), 0.0f);
    }
    EXPECT_EQ(clip->ToFloat(), std::vector<float>(samples, 0.0f));
    // What a device is handed: as many zero bytes as dataBytes() says, the same on every call.
    const void* data = clip->data();
    ASSERT_TRUE(samples == 0 || data != nullptr);
    const std::vector<char> zeros(clip->dataBytes(), 0);
    if (samples > 0) {
      EXPECT_EQ(std::memcmp(data, zeros.data(), zeros.size()), 0);
    }
    EXPECT_EQ(clip->data(), data);
    EXPECT_NE(clip->id(), AudioClip::Silence("quiet", c.frames, c.channels, c.rate)->id());
  }
}

TEST(AudioClipTest, SilenceOfAShapeNoClipCanHaveIsRefused) {
  EXPECT_THROW(AudioClip::Silence("q", 10, 3, 44100), AudioClipError);
  EXPECT_THROW(AudioClip::Silence("q", 10, 1, 4000), AudioClipError);
  EXPECT_THROW(AudioClip::Silence("q", -1, 1, 44100), AudioClipError);
}

TEST(AudioClipTest, SilencePlayedOnADeviceIsHeardAsSilenceForItsWholeLength) {
  testing::AudioRig rig;
  ASSERT_TRUE(rig.audio->hasDevice());
  auto* src = rig.NewSource();
  src->clip = AudioClip::Silence("quiet", 44100 / 2, 1, 44100);
  src->Play();
  const auto heard = rig.Listen(15);  // a quarter of a second
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(testing::PeakOf(heard), 0.0f);
  EXPECT_TRUE(src->isPlaying());
  rig.rt.Frames(20);
  EXPECT_FALSE(src->isPlaying());
}

}  // namespace
}  // namespace rl
