// What a source does reaches the mix: these tests listen to the loopback device's output.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/runtime/engine_modules.h"
#include "tests/audio/audio_test_util.h"
#include "tests/audio/signal_measure.h"

namespace rl {
namespace {

using testing::AudioRig;
using testing::Rms;
using testing::SineClip;
using testing::ZeroCrossingsPerSecond;

TEST(AudioModuleTest, HeadlessRendersExactlyTheFramesWorthThroughLoopback) {
  AudioRig rig;
  ASSERT_NE(rig.audio, nullptr);
  EXPECT_TRUE(rig.audio->hasDevice());
  EXPECT_TRUE(rig.audio->isLoopback());
  // 60 frames of 1/60 s at 44.1 kHz: 735 samples each, nothing lost to rounding.
  EXPECT_EQ(rig.Listen(60).size(), 44100u);
  rig.rt.frameTime = 1.0f / 90.0f;  // 490 samples a frame
  EXPECT_EQ(rig.Listen(9).size(), 4410u);
}

TEST(AudioModuleTest, CaptureIsOffUnlessAskedAndNothingPlayingIsSilence) {
  AudioRig rig;
  rig.audio->SetCaptureEnabled(false);
  rig.rt.Frames(10);
  EXPECT_TRUE(rig.audio->CapturedSamples().empty());
  rig.audio->SetCaptureEnabled(true);
  auto heard = rig.Listen(10);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(testing::PeakOf(heard), 0.0f);
}

TEST(AudioModuleTest, ListenerGainScalesEverythingAndPausedGameTimeStillSounds) {
  AudioRig rig;
  auto* src = rig.NewSource();
  src->clip = SineClip(440, 3.0f);
  src->loop = true;
  src->Play();
  double full = Rms(rig.Listen(10));
  rig.audio->SetListenerGain(0.5f);
  rig.rt.Frame();  // OpenAL glides to a new gain over a few milliseconds
  EXPECT_NEAR(Rms(rig.Listen(10)) / full, 0.5, 0.03);
  rig.audio->SetListenerGain(7.0f);  // out of range: clamped to full
  EXPECT_FLOAT_EQ(rig.audio->listenerGain(), 1.0f);
  // The pause menu sets the time scale to 0; the mix runs on real time and goes on.
  Time::SetTimeScale(0.0f);
  auto paused = rig.Listen(6);
  Time::SetTimeScale(1.0f);
  EXPECT_EQ(paused.size(), 6u * 735u);
  EXPECT_NEAR(Rms(paused), full, 0.03);
}

// An application in the background or unfocused is silent, whatever the master gain, and
// sounds again when the player is back.
TEST(AudioModuleTest, AnAppAwayFromThePlayerIsSilent) {
  AudioRig rig;
  auto* src = rig.NewSource();
  src->clip = SineClip(440, 3.0f);
  src->loop = true;
  src->Play();
  const double full = Rms(rig.Listen(10));
  rig.rt.app().NotifyPause(true);
  rig.audio->SetListenerGain(0.8f);  // a volume change while away must not bring it back
  rig.rt.Frame();
  EXPECT_LT(Rms(rig.Listen(10)), full * 0.01);
  rig.rt.app().NotifyPause(false);
  rig.rt.Frame();
  EXPECT_NEAR(Rms(rig.Listen(10)) / full, 0.8, 0.03);
}

TEST(AudioSourceTest, PlayIsHeardAndStopSilencesIt) {
  AudioRig rig;
  auto* src = rig.NewSource();
  src->clip = SineClip(440, 2.0f);
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  auto playing = rig.Listen(30);
  // A 0.5-amplitude sine has RMS 0.354.
  EXPECT_NEAR(Rms(playing), 0.354, 0.03);
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(testing::PeakOf(rig.Listen(10)), 0.0f);
}

TEST(AudioSourceTest, EveryClipFormatIsHeard) {
  auto mono = SineClip(440, 1.0f);
  std::vector<float> f = mono->ToFloat();
  std::vector<int16_t> pcm, stereo;
  for (float x : f) {
    pcm.push_back(static_cast<int16_t>(x * 32767));
    stereo.push_back(static_cast<int16_t>(x * 32767));
    stereo.push_back(static_cast<int16_t>(x * 32767));
  }
  const std::shared_ptr<AudioClip> clips[] = {
      mono,
      AudioClip::FromSamples("pcm", pcm, 1, 44100),
      AudioClip::FromSamples("stereo", stereo, 2, 44100),
      AudioClip::FromSamples("slow", pcm, 1, 22050),  // resampled: plays half as high
  };
  for (const auto& clip : clips) {
    SCOPED_TRACE(clip->name());
    AudioRig rig;
    auto* src = rig.NewSource();
    src->clip = clip;
    src->Play();
    auto heard = rig.Listen(20);
    EXPECT_GT(Rms(heard), 0.2);
    EXPECT_LT(testing::PeakOf(heard), 1.0f);
    double expected = clip->sampleRate() == 44100 ? 880 : 440;
    EXPECT_NEAR(ZeroCrossingsPerSecond(heard, 44100), expected, 20);
  }
}

TEST(AudioSourceTest, VolumeScalesTheLevelHeard) {
  struct Case {
    float volume;
  };
  const Case cases[] = {{0.0f}, {0.25f}, {0.5f}, {1.0f}};
  double previous = -1;
  for (const Case& c : cases) {
    AudioRig rig;
    auto* src = rig.NewSource();
    src->clip = SineClip(440, 2.0f);
    src->volume = c.volume;
    src->Play();
    double rms = Rms(rig.Listen(20));
    SCOPED_TRACE(c.volume);
    EXPECT_GT(rms, previous);
    // Gain is linear in the mix: RMS follows volume × 0.354 (OpenAL may shape the curve a
    // little, so allow some slack, but not a flat or inverted response).
    EXPECT_NEAR(rms, 0.354 * c.volume, 0.04);
    previous = rms;
  }
}

TEST(AudioSourceTest, VolumeAndMuteWrittenWhilePlayingReachTheMix) {
  AudioRig rig;
  auto* src = rig.NewSource();
  src->clip = SineClip(440, 3.0f);
  src->loop = true;
  src->Play();
  double full = Rms(rig.Listen(10));
  src->volume = 0.25f;
  rig.rt.Frame();  // the change lands by the end of this frame
  double quarter = Rms(rig.Listen(10));
  EXPECT_NEAR(quarter / full, 0.25, 0.05);
  src->mute = true;
  rig.rt.Frame();
  EXPECT_LT(Rms(rig.Listen(10)), 1e-4);
  EXPECT_TRUE(src->isPlaying());  // muted is still playing
}

TEST(AudioSourceTest, PitchTwoDoublesThePitchHeard) {
  double rate1 = 0, rate2 = 0;
  for (float pitch : {1.0f, 2.0f}) {
    AudioRig rig;
    auto* src = rig.NewSource();
    src->clip = SineClip(300, 3.0f);
    src->pitch = pitch;
    src->Play();
    auto heard = rig.Listen(30);
    (pitch == 1.0f ? rate1 : rate2) = ZeroCrossingsPerSecond(heard, 44100);
  }
  EXPECT_NEAR(rate1, 600, 15);
  EXPECT_NEAR(rate2 / rate1, 2.0, 0.05);
}

TEST(AudioSourceTest, ClipPlaysToItsEndUnlessLooping) {
  for (bool loop : {false, true}) {
    AudioRig rig;
    auto* src = rig.NewSource();
    src->clip = SineClip(440, 0.25f);
    src->loop = loop;
    src->Play();
    rig.rt.Frames(30);  // 0.5 s: twice the clip
    SCOPED_TRACE(loop);
    EXPECT_EQ(src->isPlaying(), loop);
    double rms = Rms(rig.Listen(6));
    if (loop)
      EXPECT_GT(rms, 0.3);
    else
      EXPECT_EQ(rms, 0.0);
  }
}

TEST(AudioSourceTest, PauseHoldsThePlayHeadAndUnPauseGoesOn) {
  AudioRig rig;
  auto* src = rig.NewSource();
  src->clip = SineClip(440, 2.0f);
  src->Play();
  rig.rt.Frames(30);
  src->Pause();
  float held = src->time();
  EXPECT_NEAR(held, 0.5f, 0.02f);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(src->isPaused());
  EXPECT_EQ(testing::PeakOf(rig.Listen(20)), 0.0f);
  EXPECT_FLOAT_EQ(src->time(), held);
  src->UnPause();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_GT(Rms(rig.Listen(6)), 0.3);
  EXPECT_NEAR(src->time(), held + 0.1f, 0.02f);
}

TEST(AudioSourceTest, OneShotsOverlapEachOtherAndTheClip) {
  AudioRig rig;
  auto* src = rig.NewSource();
  auto blip = SineClip(440, 0.5f, 0.2f, "blip");
  src->PlayOneShot(blip);
  src->PlayOneShot(blip);
  EXPECT_EQ(src->playingOneShots(), 2);
  EXPECT_FALSE(src->isPlaying());  // one-shots are not the main clip
  // Two identical shots in phase add up: twice the amplitude of one.
  EXPECT_NEAR(Rms(rig.Listen(10)), 2 * 0.2 * 0.7071, 0.02);
  rig.rt.Frames(30);
  EXPECT_EQ(src->playingOneShots(), 0);

  // A one-shot over a playing clip leaves the clip going.
  src->clip = SineClip(220, 2.0f, 0.2f);
  src->Play();
  src->PlayOneShot(blip, 0.5f);
  rig.rt.Frames(40);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(src->playingOneShots(), 0);
}

TEST(AudioSourceTest, ManyOneShotsNeverFailAndStopCutsThemAll) {
  AudioRig rig;
  auto* src = rig.NewSource();
  auto blip = SineClip(440, 1.0f, 0.02f, "blip");
  for (int i = 0; i < 40; ++i) src->PlayOneShot(blip);
  EXPECT_GE(src->playingOneShots(), 1);
  EXPECT_LE(src->playingOneShots(), 40);
  EXPECT_GT(Rms(rig.Listen(3)), 0.0);
  src->Stop();
  EXPECT_EQ(src->playingOneShots(), 0);
  EXPECT_EQ(testing::PeakOf(rig.Listen(3)), 0.0f);
}

TEST(AudioSourceTest, DisablingTheObjectStopsAndDestroyingFreesIt) {
  AudioRig rig;
  auto* src = rig.NewSource();
  src->clip = SineClip(440, 2.0f);
  src->loop = true;
  src->Play();
  src->PlayOneShot(SineClip(660, 2.0f));
  rig.rt.Frame();
  src->gameObject()->SetActive(false);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(src->playingOneShots(), 0);
  EXPECT_EQ(testing::PeakOf(rig.Listen(5)), 0.0f);
  src->Play();  // refused on an inactive object
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(rig.rt.log().Contains("cannot play"));

  src->gameObject()->SetActive(true);
  src->Play();
  rig.rt.Frame();
  rig.rt.world().Destroy(src->gameObject());
  EXPECT_EQ(testing::PeakOf(rig.Listen(5)), 0.0f);
}

TEST(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
  AudioRig rig;
  auto* go = rig.rt.world().CreateObject("Jukebox");
  go->SetActive(false);
  auto* src = go->AddComponent<AudioSource>();
  src->clip = SineClip(440, 2.0f);
  src->playOnAwake = true;
  EXPECT_FALSE(src->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(src->isPlaying());
}

TEST(AudioSourceTest, CloneCopiesSettingsButNotThePlayingVoice) {
  AudioRig rig;
  auto* src = rig.NewSource("Template");
  src->clip = SineClip(440, 2.0f);
  src->volume = 0.3f;
  src->pitch = 1.5f;
  src->loop = true;
  src->Play();
  GameObject* copy = rig.rt.world().Instantiate(*src->gameObject());
  auto* twin = copy->GetComponent<AudioSource>();
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->clip, src->clip);
  EXPECT_FLOAT_EQ(twin->volume, 0.3f);
  EXPECT_FLOAT_EQ(twin->pitch, 1.5f);
  EXPECT_TRUE(twin->loop);
  EXPECT_FALSE(twin->isPlaying());
  src->Stop();
  twin->Play();
  EXPECT_TRUE(twin->isPlaying());
  EXPECT_FALSE(src->isPlaying());
  EXPECT_GT(Rms(rig.Listen(5)), 0.05);
}

TEST(AudioSourceTest, OutOfRangeVolumeAndPitchAreClampedWithOneWarning) {
  struct Case {
    float volume, pitch;
    const char* warning;
  };
  const Case cases[] = {
      {2.0f, 1.0f, "volume 2 out of 0..1"},
      {-1.0f, 1.0f, "volume -1 out of 0..1"},
      {std::nanf(""), 1.0f, "volume nan out of 0..1"},
      {1.0f, 0.0f, "pitch 0 out of"},
      {1.0f, 100.0f, "pitch 100 out of"},
      {1.0f, -2.0f, "pitch -2 out of"},
  };
  for (const Case& c : cases) {
    AudioRig rig;
    auto* src = rig.NewSource();
    src->clip = SineClip(440, 1.0f);
    src->volume = c.volume;
    src->pitch = c.pitch;
    src->loop = true;
    src->Play();
    rig.rt.Frames(5);
    SCOPED_TRACE(c.warning);
    EXPECT_EQ(rig.rt.log().Count(c.warning), 1u);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_LE(testing::PeakOf(rig.Listen(5)), 0.5f + 1e-3f);
  }
}

TEST(AudioModuleTest, HeadlessGameWithNobodyListeningMixesNothing) {
  // What the headless game installs: no loopback device, so no frame pays for a mix nobody
  // hears; a source still keeps time.
  AppOptions opts;
  opts.headless = true;
  opts.fixedFrameTime = 1.0f / 60.0f;
  Application app(opts);
  InstallEngineModules(app, /*headless=*/true);
  auto* audio = app.FindModule<AudioModule>();
  ASSERT_NE(audio, nullptr);
  EXPECT_FALSE(audio->hasDevice());
  app.world().SetActiveScene(&app.world().CreateScene("Quiet"));
  auto* src = app.world().CreateObject("Speaker")->AddComponent<AudioSource>();
  src->clip = SineClip(440, 1.0f);
  src->Play();
  for (int i = 0; i < 30; ++i) app.Frame(opts.fixedFrameTime);
  EXPECT_NEAR(src->time(), 0.5f, 0.02f);
}

TEST(AudioSourceTest, WithoutADeviceThePlayHeadStillRuns) {
  // A module that failed to open anything: every call is accepted, nothing is heard, and a
  // non-looping clip still ends on time.
  TestRuntime rt;
  rt.NewScene();
  AudioModule* audio = rt.app().FindModule<AudioModule>();
  ASSERT_NE(audio, nullptr);
  audio->CloseDevice();
  ASSERT_FALSE(audio->hasDevice());
  auto* src = rt.world().CreateObject("Mute")->AddComponent<AudioSource>();
  src->clip = SineClip(440, 0.5f);
  src->Play();
  src->PlayOneShot(src->clip);
  EXPECT_TRUE(src->isPlaying());
  rt.Frames(15);
  EXPECT_NEAR(src->time(), 0.25f, 0.02f);
  EXPECT_EQ(src->playingOneShots(), 1);
  rt.Frames(20);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(src->playingOneShots(), 0);
}

}  // namespace
}  // namespace rl
