#pragma once
// The ghost of a run: the car's pose twenty times a second from the first step of play, enough
// to draw the car again as it went (body position and angle, each wheel's place and turn on
// the body). The best run of a level is kept and driven beside the player's next run.
//
// Angles are the physics' own continuous degrees (never wrapped), so a body that turned three
// times reads 1080 and a spinning wheel keeps counting: interpolating between two samples
// never takes the short way round the wrong way.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace rl {

class CarController;

struct GhostWheelPose {
  Vec2 position{};      // the hub, in the body's frame
  float rotation = 0;   // degrees, relative to the body
};

struct GhostPose {
  Vec2 position{};     // the body, in the world
  float rotation = 0;  // degrees, counterclockwise
  std::vector<GhostWheelPose> wheels;

  // The pose the car is in at this physics step (its stepped pose, not the drawn one).
  static GhostPose Of(const CarController& car);
};

// Which level of each upgrade kind the car had installed (0: the base), so the ghost wears
// the same engine, tank and wheels.
struct GhostLooks {
  uint8_t engine = 0, transmission = 0, suspension = 0, wheels = 0, breaks = 0, fuel = 0;

  static GhostLooks Of(const CarController& car);
  bool operator==(const GhostLooks&) const = default;
};

struct GhostRecording {
  static constexpr float kSampleRate = 20;  // samples per second of play
  static constexpr float kSampleInterval = 1 / kSampleRate;
  // Half an hour of play; a run longer than that keeps its first half hour.
  static constexpr size_t kMaxSamples = 36000;

  std::string carId;     // the car it was driven with: the ghost wears its looks
  GhostLooks looks;
  int32_t distance = 0;  // how far the run went, in whole metres
  std::vector<GhostPose> poses;  // every one with the same number of wheels

  size_t wheelCount() const { return poses.empty() ? 0 : poses.front().wheels.size(); }
  float duration() const;
  // Where the car was `seconds` after the start of play: straight between the two samples
  // around it, the first pose before the start and the last one after the end.
  GhostPose PoseAt(float seconds) const;
};

}  // namespace rl
