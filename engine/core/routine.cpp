#include "engine/core/routine.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace rl {

using P = Routine::promise_type;

namespace {
// The predicate of the Until being awaited right now; one thread, and co_await evaluates its
// operand immediately before await_transform, so there is never more than one in flight.
std::function<bool()>& PendingPredicate() {
  static std::function<bool()> pending;
  return pending;
}
}  // namespace

void Until::Stash(std::function<bool()> predicate) { PendingPredicate() = std::move(predicate); }

void P::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("routine threw: {}", e.what());
  } catch (...) {
    Log::Error("routine threw a non-standard exception");
  }
  Log::Flush();
  std::terminate();
}

Routine::WaitAwaiter P::await_transform(NextFrame) {
  wait = WaitKind::NextFrame;
  wait_frame = Time::frameCount();
  return {};
}
Routine::WaitAwaiter P::await_transform(EndOfFrame) { wait = WaitKind::EndOfFrame; return {}; }
Routine::WaitAwaiter P::await_transform(WaitFixed) { wait = WaitKind::Fixed; return {}; }
Routine::WaitAwaiter P::await_transform(Seconds s) {
  wait = WaitKind::Scaled;
  until_time = Time::time() + s.seconds;
  return {};
}
Routine::WaitAwaiter P::await_transform(RealSeconds s) {
  wait = WaitKind::Real;
  until_time = Time::realtimeSinceStartup() + s.seconds;
  return {};
}
Routine::WaitAwaiter P::await_transform(Until) {
  wait = WaitKind::Until;
  predicate = std::move(PendingPredicate());
  PendingPredicate() = nullptr;
  return {};
}
Routine::WaitAwaiter P::await_transform(Routine inner) {
  wait = WaitKind::Child;
  RoutineHandle h = World::Get().Routines().Start(owner, std::move(inner));
  // The inner routine may have finished synchronously; a fresh finished state then lets the
  // outer one go on at the next frame point.
  child = std::make_shared<RoutineState>();
  child->running = h.IsRunning();
  if (child->running) {
    auto watched = std::make_shared<RoutineHandle>(h);
    predicate = [watched] { return !watched->IsRunning(); };
  } else {
    predicate = [] { return true; };
  }
  return {};
}

}  // namespace rl
