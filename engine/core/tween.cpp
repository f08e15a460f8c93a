/*
 * Runs tweens, which carry a value from a captured start to an end over time, and delayed
 * callbacks. Tweens::To and DelayedCall build a TweenState, add it to the world's TweenManager and
 * return a handle on that same state, through which the setters and Kill act. Update spends a
 * frame's time on the delay first, then captures the start, counts off finished loops and applies
 * the eased fraction. A tween that finishes, is killed or loses its target is marked not alive,
 * and Update drops it at its end.
 */
#include "engine/core/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace rl {

struct TweenState {
  // The shared life cell tells whether the target still exists; target_ptr is only compared by
  // address, so it may outlive the object.
  std::shared_ptr<Object*> target;
  const Object* target_ptr = nullptr;
  float duration = 0, delay = 0, elapsed = 0, delay_elapsed = 0;
  Ease ease = Ease::OutQuad;
  bool real_time = false;
  int loops = 1;  // -1 forever
  int loops_done = 0;
  LoopType loop_type = LoopType::Restart;
  bool started = false, alive = true, has_from = false;
  float from_override = 0;
  std::function<void()> on_complete;
  // Interpolates between the captured start and the end value; `t` already eased.
  std::function<void()> capture;
  std::function<void(float)> apply;
};

float Evaluate(Ease ease, float t) {
  // Only the input is limited to 0..1. The Back and Elastic curves leave that range on purpose:
  // InBack at 0.5 gives about -0.088, so a setter must cope with values beyond start and end.
  t = std::clamp(t, 0.0f, 1.0f);
  constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::OutBounce: {
      constexpr float n1 = 7.5625f, d1 = 2.75f;
      // Four parabolas that meet at the value 1. For t = 0.5 the second applies: t becomes about
      // -0.045 and the result is 0.7656.
      if (t < 1 / d1) return n1 * t * t;
      if (t < 2 / d1) { t -= 1.5f / d1; return n1 * t * t + 0.75f; }
      if (t < 2.5f / d1) { t -= 2.25f / d1; return n1 * t * t + 0.9375f; }
      t -= 2.625f / d1;
      return n1 * t * t + 0.984375f;
    }
    case Ease::OutElastic: {
      // The formula gives slightly more than 1 at t = 1, so the ends are returned exactly.
      if (t == 0 || t == 1) return t;
      constexpr float c4 = (2 * kPi) / 3;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    }
  }
  return t;
}

TweenHandle& TweenHandle::SetDelay(float s) { if (s_) s_->delay = std::max(0.0f, s); return *this; }
TweenHandle& TweenHandle::SetEase(Ease e) { if (s_) s_->ease = e; return *this; }
TweenHandle& TweenHandle::SetUpdate(bool rt) { if (s_) s_->real_time = rt; return *this; }
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  // Zero loops would never match a finished count sensibly, so it means one; a negative count
  // repeats forever.
  if (s_) { s_->loops = loops == 0 ? 1 : loops; s_->loop_type = type; }
  return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> cb) {
  if (s_) s_->on_complete = std::move(cb);
  return *this;
}
TweenHandle& TweenHandle::From(float start) {
  if (s_) { s_->has_from = true; s_->from_override = start; }
  return *this;
}
bool TweenHandle::IsActive() const { return s_ && s_->alive; }

namespace {
// A tween made without a target has no cell and counts as alive.
bool TargetAlive(const TweenState& s) { return !s.target || *s.target != nullptr; }

void Finish(TweenState& s) {
  // Cleared before the callback runs, so a Kill from inside it returns at once and cannot complete
  // the tween twice.
  s.alive = false;
  if (s.on_complete) {
    auto cb = std::move(s.on_complete);
    cb();
  }
}
}  // namespace

void TweenHandle::Kill(bool complete) {
  if (!s_ || !s_->alive) return;
  // When the target is gone, completion is skipped along with its callback, since the setter may
  // reach into the destroyed object.
  if (complete && TargetAlive(*s_)) {
    // A tween killed during its delay has not read its start value yet, and apply needs it.
    if (!s_->started && s_->capture) s_->capture();
    // An even number of Yoyo loops ends back at the start value, so completing early lands there
    // too.
    if (s_->apply) s_->apply(s_->loop_type == LoopType::Yoyo && s_->loops > 0 && s_->loops % 2 == 0 ? 0.0f : 1.0f);
    Finish(*s_);
  }
  s_->alive = false;
}

TweenHandle TweenManager::Add(std::shared_ptr<TweenState> s) {
  tweens_.push_back(s);
  return TweenHandle(std::move(s));
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
  // Callbacks may add tweens: those wait for the next Update, and the copied pointer below stays
  // good if the vector reallocates.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    auto s = tweens_[i];
    if (!s->alive) continue;
    if (!TargetAlive(*s)) { s->alive = false; continue; }
    float dt = s->real_time ? unscaledDelta : scaledDelta;
    if (s->delay_elapsed < s->delay) {
      s->delay_elapsed += dt;
      if (s->delay_elapsed < s->delay) continue;
      // Time left over from the delay goes into the tween: with a delay of 0.5, 0.4 already waited
      // and a step of 0.2, it starts with 0.1.
      dt = s->delay_elapsed - s->delay;
    }
    if (!s->started) {
      s->started = true;
      if (s->capture) s->capture();
    }
    s->elapsed += dt;
    bool completed = false;
    // One long frame may finish several loops: with duration 0.5 and elapsed 1.2, two loops are
    // counted and 0.2 remains, so t is 0.4. A zero duration completes on the first pass even when
    // looping forever, which also keeps the division below from seeing zero.
    while (s->duration <= 0 || s->elapsed >= s->duration) {
      s->loops_done++;
      bool last = s->loops > 0 && s->loops_done >= s->loops;
      if (last || s->duration <= 0) {
        bool reversed = s->loop_type == LoopType::Yoyo && (s->loops_done % 2 == 0);
        if (s->apply) s->apply(reversed ? 0.0f : 1.0f);
        completed = true;
        break;
      }
      s->elapsed -= s->duration;
    }
    if (completed) {
      Finish(*s);
      continue;
    }
    float t = s->elapsed / s->duration;
    // Odd Yoyo loops run backwards by flipping t before easing, so they retrace the same curve.
    bool reversed = s->loop_type == LoopType::Yoyo && (s->loops_done % 2 == 1);
    if (reversed) t = 1 - t;
    if (s->apply) s->apply(Evaluate(s->ease, t));
  }
  std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& s) { return !s->alive; });
}

// A null target selects the tweens that were created without one.
void TweenManager::KillAllOf(const Object* target, bool complete) {
  for (auto& s : tweens_)
    if (s->alive && s->target_ptr == target) TweenHandle(s).Kill(complete);
}

// Dead tweens may stay in the list until the next Update, so the list's size would count too many.
size_t TweenManager::Count() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](auto& s) { return s->alive; }));
}

namespace {
template <class V, class LerpFn>
TweenHandle Make(const Object* target, std::function<V()> get, std::function<void(V)> set, V end,
                 float duration, LerpFn lerp) {
  auto s = std::make_shared<TweenState>();
  if (target) { s->target = target->Life(); s->target_ptr = target; }
  s->duration = duration;
  auto start = std::make_shared<V>();
  // A raw pointer, because the state owns this lambda: a shared_ptr captured here would form a
  // cycle and never be freed.
  TweenState* raw = s.get();
  s->capture = [get, start, raw] {
    *start = get();
    if constexpr (std::is_same_v<V, float>) {
      if (raw->has_from) *start = raw->from_override;
    } else {
      (void)raw;  // only a float tween has a "from" override
    }
  };
  // Shares the start cell with capture, so capture must run before the first apply.
  s->apply = [set, start, end, lerp](float t) { set(lerp(*start, end, t)); };
  return World::Get().Tweens().Add(std::move(s));
}
}  // namespace

TweenHandle Tweens::To(const Object* target, std::function<float()> get,
                       std::function<void(float)> set, float end, float duration) {
  return Make<float>(target, std::move(get), std::move(set), end, duration,
                     [](float a, float b, float t) { return a + (b - a) * t; });
}
TweenHandle Tweens::To(const Object* target, std::function<Vec3()> get,
                       std::function<void(Vec3)> set, Vec3 end, float duration) {
  return Make<Vec3>(target, std::move(get), std::move(set), end, duration,
                    [](Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); });
}
TweenHandle Tweens::To(const Object* target, std::function<Vec2()> get,
                       std::function<void(Vec2)> set, Vec2 end, float duration) {
  return Make<Vec2>(target, std::move(get), std::move(set), end, duration,
                    [](Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); });
}
TweenHandle Tweens::To(const Object* target, std::function<Color()> get,
                       std::function<void(Color)> set, Color end, float duration) {
  return Make<Color>(target, std::move(get), std::move(set), end, duration,
                     [](Color a, Color b, float t) { return Color::Lerp(a, b, t); });
}

TweenHandle Tweens::DelayedCall(const Object* target, float delay, std::function<void()> cb) {
  auto s = std::make_shared<TweenState>();
  if (target) { s->target = target->Life(); s->target_ptr = target; }
  // With no duration and no apply, the first Update that gets past the delay goes straight to the
  // callback.
  s->duration = 0;
  s->delay = std::max(0.0f, delay);
  s->on_complete = std::move(cb);
  return World::Get().Tweens().Add(std::move(s));
}

void Tweens::Kill(const Object* target, bool complete) {
  World::Get().Tweens().KillAllOf(target, complete);
}

}  // namespace rl
