#pragma once
// How hard the car came down, told from each touch-down's closing speed, and what that is
// worth in thud, dust and camera shake.
//
// A touch-down slower than MinImpactSpeed is no landing. A harder one starts a landing: a
// thud, a dust burst where it touched and a camera shake, each scaled by the strength
//
//   strength = clamp((impact - MinImpactSpeed) / (FullImpactSpeed - MinImpactSpeed), 0, 1)
//
// (each [low, high] setting is read at low for strength 0 and at high for 1). Touch-downs
// within MergeSeconds of a landing's start are the same landing coming down on its other
// wheels: dust where they touch, no second thud or shake.
#include <cstdint>
#include <optional>

namespace rl {

struct LandingSettings {
  float MinImpactSpeed = 4.5f;
  float FullImpactSpeed = 12;
  float MergeSeconds = 0.3f;
  float ThudVolume[2] = {0.3f, 1.0f};
  int32_t DustParticles[2] = {10, 36};
  float ShakeAmplitude[2] = {0.05f, 0.25f};  // world units
  float ShakeSeconds[2] = {0.18f, 0.45f};
  float ShakeFrequency = 20;  // Hz

  static constexpr const char* kResourcePath = "Settings/Run/Landings";
  // The shipped values; a missing or malformed asset logs an error and gives the defaults
  // above, so a broken tuning file never stops a run.
  static LandingSettings Load();
};

struct Landing {
  int part = 0;          // wheel index, or kBody
  float impactSpeed = 0;
  float strength = 0;    // 0..1
  bool starts = false;   // the first touch-down of a landing: thud and shake
  float thudVolume = 0;  // 0 unless it starts one
  int32_t dust = 0;
  float shakeAmplitude = 0, shakeSeconds = 0;  // 0 unless it starts one
};

class LandingJudge {
 public:
  static constexpr int kBody = -1;

  explicit LandingJudge(LandingSettings settings = {}) : _settings(settings) {}

  // A touch-down of `part` at `time` seconds with `impactSpeed`: the landing it makes, if any.
  std::optional<Landing> TouchDown(int part, float impactSpeed, double time);

  const LandingSettings& settings() const { return _settings; }

 private:
  LandingSettings _settings;
  std::optional<double> _landingStart;
};

}  // namespace rl
