#pragma once
// Routines: C++20 coroutines owned by a component, resumed by the world at fixed points of
// the frame. A routine starts at once and runs to its first wait:
//   co_await NextFrame{};        after the next frame's Update
//   co_await Seconds{t};         scaled time (frozen while timeScale is 0)
//   co_await RealSeconds{t};     real time, runs on while paused
//   co_await EndOfFrame{};       after rendering, at the end of the frame
//   co_await Until{pred};        checked once per frame, after Update
//   co_await WaitFixed{};        after the next fixed step
//   co_await OtherRoutine();     runs the inner routine and waits for it to finish
// A routine's frame is destroyed with its owner and never resumed after; it is never
// destroyed while it is running: a stop requested from inside takes effect at its next wait.
// Parameters are taken by value; a lambda that is a coroutine captures nothing.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace rl {

class Component;

struct NextFrame {};
struct EndOfFrame {};
struct WaitFixed {};
struct Seconds { double seconds; };
struct RealSeconds { double seconds; };
// g++ 12 destroys a lambda temporary in a co_await operand twice, so a predicate that
// captures anything with a destructor (a shared_ptr, a std::function) must be named first:
//   auto ready = [state] { return state->done; };
//   co_await Until{ready};
// Captures of plain pointers and numbers may stay inline. The check below turns the crash
// into a compile error. Until itself holds nothing: the routine takes the predicate over as
// soon as it awaits.
struct Until {
  template <class F>
  explicit Until(F&& predicate) {
    static_assert(std::is_lvalue_reference_v<F> ||
                      std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "name a capturing predicate before co_await Until{...} (g++ 12 frees "
                  "lambda temporaries in co_await operands twice)");
    Stash(std::function<bool()>(std::forward<F>(predicate)));
  }
  static void Stash(std::function<bool()> predicate);
};

enum class WaitKind { None, NextFrame, Scaled, Real, EndOfFrame, Until, Fixed, Child };

struct RoutineState {
  bool running = true;       // not finished and not stopped
  bool stop_requested = false;
};

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool IsRunning() const { return state_ && state_->running && !state_->stop_requested; }
  void Stop() {
    if (state_) state_->stop_requested = true;
  }
  explicit operator bool() const { return state_ != nullptr; }
  bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until_time = 0;
    int64_t wait_frame = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> child;
    Component* owner = nullptr;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(EndOfFrame);
    WaitAwaiter await_transform(WaitFixed);
    WaitAwaiter await_transform(Seconds s);
    WaitAwaiter await_transform(RealSeconds s);
    WaitAwaiter await_transform(Until u);
    WaitAwaiter await_transform(Routine child);
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }
  explicit operator bool() const { return static_cast<bool>(h_); }

 private:
  Handle h_;
};

}  // namespace rl
