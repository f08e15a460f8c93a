#pragma once
// Flips and air time, told from the car's wheels and body angle one physics step at a time.
//
// A jump starts on the first step with neither a wheel nor the body on the ground and ends on
// the first step that has one down. Air time is the sum of the airborne steps' lengths, so it
// is exact to the step. The body's turn is summed step by step (each step's change wrapped to
// +-180 degrees), so any number of turns is counted whatever range the angle is reported in.
// A jump pays only when it ends on the wheels with the body upright (within the tolerance):
// a body or roof landing pays nothing. The turns paid are the summed turn rounded to whole
// turns; counterclockwise (nose up over the back for a car driving right) is a backflip.
#include <cstdint>
#include <string>
#include <vector>

namespace rl {

enum class StuntKind { Backflip, Frontflip, DoubleFlip, MultiFlip, AirTime };

// The word analytics and logs use for a kind: "Backflip", "AirTime", ...
const char* StuntKindName(StuntKind kind);

struct Stunt {
  StuntKind kind = StuntKind::AirTime;
  int32_t turns = 0;        // flips: whole turns of the body
  float airSeconds = 0;     // air time: seconds without a wheel down
  int32_t coins = 0;
};

struct StuntSettings {
  float MinAirSeconds = 1.0f;      // air time pays when longer than this
  int32_t AirCoinsPerSecond = 10;  // per whole second in the air
  int32_t FlipReward = 50;
  int32_t DoubleFlipReward = 150;
  int32_t ExtraTurnReward = 100;   // each turn beyond two
  float UprightToleranceDegrees = 60;

  static constexpr const char* kResourcePath = "Settings/Run/Stunts";
  // The shipped values; a missing or malformed asset logs an error and gives the defaults
  // above, so a broken tuning file never stops a run.
  static StuntSettings Load();
};

class StuntDetector {
 public:
  explicit StuntDetector(StuntSettings settings = {}) : _settings(settings) {}

  // One physics step of `dt` seconds: whether any wheel touches the ground, whether the body
  // does, and the body's angle in degrees (counterclockwise). Returns the stunts of a jump
  // that ended on this step (flip first, then air time); empty otherwise.
  std::vector<Stunt> Step(bool wheelDown, bool bodyDown, float angleDegrees, float dt);

  bool airborne() const { return _airborne; }
  double airSeconds() const { return _airSeconds; }
  double turnedDegrees() const { return _turned; }
  const StuntSettings& settings() const { return _settings; }

 private:
  std::vector<Stunt> Land(float angleDegrees) const;

  StuntSettings _settings;
  bool _airborne = false;
  double _airSeconds = 0;
  double _turned = 0;
  float _lastAngle = 0;
};

}  // namespace rl
