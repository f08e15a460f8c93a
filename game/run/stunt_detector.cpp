/*
 * Turns per-step ground contacts and body angles into paid stunts. Step opens a jump, adds up its
 * time and turn, and on a landing with a wheel down passes to Land, which prices the sums without
 * changing them. The sums restart at the next take-off, not at landing, so they can still be read
 * in between. Steps must come in order, since each turn is measured from the angle before it.
 */
#include "game/run/stunt_detector.h"

#include <cmath>

#include "engine/assets/asset_error.h"
#include "engine/assets/json_read.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace rl {

namespace {

// An angle difference brought into (-180, 180].
double Wrap180(double degrees) {
  // From 179 to -179 the difference is -358, which becomes 2. A step that turns more than half a
  // circle would count as a smaller turn the other way.
  double d = std::fmod(degrees, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// Sums of float step lengths drift; a jump of exactly the minimum must not pay by a hair.
constexpr double kTimeSlack = 1e-4;

}  // namespace

const char* StuntKindName(StuntKind kind) {
  switch (kind) {
    case StuntKind::Backflip: return "Backflip";
    case StuntKind::Frontflip: return "Frontflip";
    case StuntKind::DoubleFlip: return "DoubleFlip";
    case StuntKind::MultiFlip: return "MultiFlip";
    case StuntKind::AirTime: return "AirTime";
  }
  return "Unknown";
}

StuntSettings StuntSettings::Load() {
  StuntSettings s;
  try {
    const auto& doc = Resources::LoadJson(kResourcePath);
    JsonContext where(kResourcePath);
    if (!doc.is_object()) where.Fail("", "expected an object, got " + json_read::Show(doc));
    s.MinAirSeconds = RequireInRange<float>(doc, "MinAirSeconds", 0.1f, 60.0f, where);
    s.AirCoinsPerSecond = RequireInRange<int>(doc, "AirCoinsPerSecond", 0, 100000, where);
    s.FlipReward = RequireInRange<int>(doc, "FlipReward", 0, 100000, where);
    s.DoubleFlipReward = RequireInRange<int>(doc, "DoubleFlipReward", 0, 100000, where);
    s.ExtraTurnReward = RequireInRange<int>(doc, "ExtraTurnReward", 0, 100000, where);
    s.UprightToleranceDegrees =
        RequireInRange<float>(doc, "UprightToleranceDegrees", 1.0f, 90.0f, where);
  } catch (const std::exception& e) {
    Log::Error("Stunts: {}; the built-in values are used", e.what());
    // Fresh defaults rather than `s`, which may already hold some of the file's values.
    return StuntSettings{};
  }
  return s;
}

std::vector<Stunt> StuntDetector::Step(bool wheelDown, bool bodyDown, float angleDegrees,
                                       float dt) {
  if (!_airborne) {
    if (wheelDown || bodyDown) return {};
    _airborne = true;
    // The take-off step counts with its full length, but its angle is only the starting point for
    // the turn.
    _airSeconds = dt;
    _turned = 0;
    _lastAngle = angleDegrees;
    return {};
  }
  if (bodyDown || wheelDown) {
    _airborne = false;
    // The body came down first: whatever the wheels do next, this jump pays nothing.
    if (bodyDown && !wheelDown) return {};
    // The landing step adds its last bit of turn but no air time.
    _turned += Wrap180(static_cast<double>(angleDegrees) - _lastAngle);
    return Land(angleDegrees);
  }
  _turned += Wrap180(static_cast<double>(angleDegrees) - _lastAngle);
  _lastAngle = angleDegrees;
  _airSeconds += dt;
  return {};
}

std::vector<Stunt> StuntDetector::Land(float angleDegrees) const {
  std::vector<Stunt> out;
  // Wrapped first, so a body reported at 350 degrees is 10 off upright and passes.
  if (std::abs(Wrap180(angleDegrees)) > _settings.UprightToleranceDegrees) return out;
  // A landing may fall short of a full circle: 310 degrees is 0.86 of a turn and counts as one.
  const int32_t turns = static_cast<int32_t>(std::lround(std::abs(_turned) / 360.0));
  if (turns >= 1) {
    Stunt flip;
    flip.turns = turns;
    if (turns == 1) {
      flip.kind = _turned > 0 ? StuntKind::Backflip : StuntKind::Frontflip;
      flip.coins = _settings.FlipReward;
    } else if (turns == 2) {
      flip.kind = StuntKind::DoubleFlip;
      flip.coins = _settings.DoubleFlipReward;
    } else {
      flip.kind = StuntKind::MultiFlip;
      // Four turns with the default rewards pay 150 + 2 * 100 = 350.
      flip.coins = _settings.DoubleFlipReward + (turns - 2) * _settings.ExtraTurnReward;
    }
    out.push_back(flip);
  }
  if (_airSeconds > _settings.MinAirSeconds + kTimeSlack) {
    Stunt air;
    air.kind = StuntKind::AirTime;
    air.airSeconds = static_cast<float>(_airSeconds);
    // The slack lets a drifted 2.99995 s count as three whole seconds; 2.5 s pays for two.
    air.coins = static_cast<int32_t>(std::floor(_airSeconds + kTimeSlack)) *
                _settings.AirCoinsPerSecond;
    out.push_back(air);
  }
  return out;
}

}  // namespace rl
