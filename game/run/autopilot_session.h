#pragma once
// One run of one car on one level, driven by the autopilot and reported as a JSON line:
//   {"scene":"Level_Meadow","car":"rover","upgrades":0,"result":"OutOfFuel","distance":512,
//    "coins":140,"runTime":61.3,"frames":3680,
//    "stunts":[{"kind":"AirTime","coins":10,"turns":0,"airSeconds":1.13}]}
// `ridgeline --headless --scene NAME --car ID --autopilot` uses it; so do the balance tests and
// the benchmark.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game/run/stunt_detector.h"

namespace rl {

class GameObject;
class GameplayController;

struct AutopilotReport {
  std::string scene, car;
  int upgrades = 0;
  std::string result;  // "OutOfFuel", "LevelComplete", "UpsideDown"; "Unfinished" at the cap
  int32_t distance = 0;
  int32_t coins = 0;
  double runTime = 0;  // simulated seconds from the first frame of play to the end
  int64_t frames = 0;
  std::vector<Stunt> stunts;  // paid in the run, in order (their coins are in `coins`)

  std::string ToJson() const;
};

namespace autopilot_session {

// Highest upgrade level a catalogue car has (levels 0..4 today).
constexpr int kMaxUpgradeLevel = 4;

// Makes the run possible: the car lent for the drive with every upgrade kind up to
// `upgradeLevel` (clamped to what the car has), in memory only, and car and level chosen in
// the gameplay context. The save gains only what the run earns. Returns an error text, or ""
// when ready.
std::string Prepare(const std::string& sceneName, const std::string& carId, int upgradeLevel);

// The command line: once the level scene has loaded, an autopilot takes the wheel; when the
// run ends (or after `maxFrames`), the report goes to `out` (flushed) and the application
// quits; then `afterReport`, when given, is called at once, in the middle of the frame.
void Start(const std::string& sceneName, const std::string& carId, int upgradeLevel,
           int64_t maxFrames, std::FILE* out, std::function<void()> afterReport = {});

// Adds an autopilot to the run of `controller`; destroying the returned object hands the
// pedals back.
GameObject* Attach(GameplayController& controller);

}  // namespace autopilot_session
}  // namespace rl
