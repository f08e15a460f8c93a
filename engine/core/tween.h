#pragma once
// Value tweens bound to a target object: a getter/setter pair is driven from the value at the
// tween's start (after its delay) to an end value. Scaled time by default, so a paused run
// freezes them; SetUpdate(true) moves a tween to real time. A tween whose target is destroyed
// ends silently, without its completion callback.
//
//   Tweens::To(go, getter, setter, end, 0.5f).SetEase(Ease::OutBack).OnComplete([]{...});
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace rl {

enum class Ease {
  Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine,
  InBack, OutBack, InOutBack, OutBounce, OutElastic,
};
float Evaluate(Ease ease, float t);

enum class LoopType { Restart, Yoyo };

struct TweenState;

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<TweenState> s) : s_(std::move(s)) {}

  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetEase(Ease e);
  TweenHandle& SetUpdate(bool realTime);  // true: runs on real time, ignoring timeScale
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: forever
  TweenHandle& OnComplete(std::function<void()> cb);
  TweenHandle& From(float start);  // start from this value instead of the current one

  // Stops the tween; with `complete` it jumps to the end and calls its completion.
  void Kill(bool complete = false);
  bool IsActive() const;
  explicit operator bool() const { return s_ != nullptr; }

 private:
  std::shared_ptr<TweenState> s_;
};

class TweenManager {
 public:
  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;

  TweenHandle Add(std::shared_ptr<TweenState> s);
  void Update(float scaledDelta, float unscaledDelta);
  void KillAllOf(const Object* target, bool complete = false);
  size_t Count() const;

 private:
  std::vector<std::shared_ptr<TweenState>> tweens_;
};

namespace Tweens {
// Float, vector and colour tweens; `target` is the object the tween lives with.
TweenHandle To(const Object* target, std::function<float()> get, std::function<void(float)> set,
               float end, float duration);
TweenHandle To(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
               Vec3 end, float duration);
TweenHandle To(const Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set,
               Vec2 end, float duration);
TweenHandle To(const Object* target, std::function<Color()> get, std::function<void(Color)> set,
               Color end, float duration);
// Calls `cb` after `delay` seconds (scaled unless SetUpdate(true)).
TweenHandle DelayedCall(const Object* target, float delay, std::function<void()> cb);
void Kill(const Object* target, bool complete = false);
}  // namespace Tweens

}  // namespace rl
