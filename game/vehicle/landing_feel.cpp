/*
 * Turns the closing speed of a touch-down into thud, dust and shake, using tuning read from a JSON
 * asset. Load checks each field and falls back to the defaults as a whole; a LandingJudge then
 * scores one touch-down at a time. The judge remembers only when the current landing began, so
 * touch-downs must reach it in time order.
 */
#include "game/vehicle/landing_feel.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/assets/json_read.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace rl {

namespace {

// A [low, high] pair within [lo, hi], low not above high.
template <class T>
void ReadPair(const nlohmann::ordered_json& doc, const char* field, T lo, T hi, T (&out)[2],
              const JsonContext& where) {
  const auto& pair = json_read::Member(doc, field, where);
  if (!pair.is_array() || pair.size() != 2) where.Fail(field, "expected [low, high]");
  for (size_t i = 0; i < 2; ++i) {
    out[i] = As<T>(pair[i], where, field);
    // Written as a negated "inside" test so that a NaN, which fails both comparisons, is rejected
    // too.
    if (!(out[i] >= lo && out[i] <= hi))
      where.Fail(field, "out of range: both values must be within [" + nlohmann::ordered_json(lo).dump() +
                            ", " + nlohmann::ordered_json(hi).dump() + "]");
  }
  if (out[0] > out[1]) where.Fail(field, "the first value must not exceed the second");
}

template <class T>
T At(const T (&range)[2], float strength) {
  // An integer T drops the fraction: dust {10, 36} at strength 0.25 gives 16.5, hence 16
  // particles.
  return static_cast<T>(static_cast<float>(range[0]) +
                        (static_cast<float>(range[1]) - static_cast<float>(range[0])) * strength);
}

}  // namespace

LandingSettings LandingSettings::Load() {
  LandingSettings s;
  try {
    const auto& doc = Resources::LoadJson(kResourcePath);
    JsonContext where(kResourcePath);
    if (!doc.is_object()) where.Fail("", "expected an object, got " + json_read::Show(doc));
    s.MinImpactSpeed = RequireInRange<float>(doc, "MinImpactSpeed", 0.1f, 100.0f, where);
    s.FullImpactSpeed = RequireInRange<float>(doc, "FullImpactSpeed", 0.1f, 200.0f, where);
    // Keeps the divisor of the strength formula in TouchDown above zero for loaded settings.
    if (!(s.FullImpactSpeed > s.MinImpactSpeed))
      where.Fail("FullImpactSpeed", "must be above \"MinImpactSpeed\"");
    s.MergeSeconds = RequireInRange<float>(doc, "MergeSeconds", 0.0f, 5.0f, where);
    ReadPair<float>(doc, "ThudVolume", 0.0f, 1.0f, s.ThudVolume, where);
    ReadPair<int32_t>(doc, "DustParticles", 0, 500, s.DustParticles, where);
    ReadPair<float>(doc, "ShakeAmplitude", 0.0f, 2.0f, s.ShakeAmplitude, where);
    ReadPair<float>(doc, "ShakeSeconds", 0.0f, 3.0f, s.ShakeSeconds, where);
    s.ShakeFrequency = RequireInRange<float>(doc, "ShakeFrequency", 0.5f, 60.0f, where);
  } catch (const std::exception& e) {
    Log::Error("Landings: {}; the built-in values are used", e.what());
    // A fresh object, not s, which may already hold the fields read before the failure.
    return LandingSettings{};
  }
  return s;
}

std::optional<Landing> LandingJudge::TouchDown(int part, float impactSpeed, double time) {
  const LandingSettings& s = _settings;
  // A soft touch, or a NaN speed, leaves _landingStart alone and so neither opens nor prolongs a
  // landing.
  if (!(impactSpeed >= s.MinImpactSpeed)) return std::nullopt;
  Landing l;
  l.part = part;
  l.impactSpeed = impactSpeed;
  // With the defaults an impact of 8.25 gives 3.75 / 7.5 = 0.5, so a starting wheel gets 23
  // particles and a thud of 0.65.
  l.strength = std::clamp((impactSpeed - s.MinImpactSpeed) / (s.FullImpactSpeed - s.MinImpactSpeed), 0.0f, 1.0f);
  // Measured from the landing's first touch-down, and merged ones don't extend it: after a start
  // at 10.0 s, 10.2 s merges but 10.35 s starts anew.
  l.starts = !_landingStart || time - *_landingStart > s.MergeSeconds;
  l.dust = part == kBody ? 0 : At(s.DustParticles, l.strength);
  if (l.starts) {
    _landingStart = time;
    l.thudVolume = At(s.ThudVolume, l.strength);
    l.shakeAmplitude = At(s.ShakeAmplitude, l.strength);
    l.shakeSeconds = At(s.ShakeSeconds, l.strength);
  }
  return l;
}

}  // namespace rl
