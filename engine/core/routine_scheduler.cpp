/*
 * Owns the coroutine frames of started routines and resumes those whose wait is over. Start takes
 * over a frame and runs it to its first wait; after that the three frame points each hand Pass a
 * readiness test. Stopping only sets a flag: Compact destroys the frames, and only while depth_ is
 * zero, when no resume is in progress.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/time.h"

namespace rl {

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine r) {
  auto h = r.Release();
  if (!h) return {};
  h.promise().owner = owner;
  auto state = std::make_shared<RoutineState>();
  entries_.push_back({h, owner, state});
  // Run synchronously to the first wait. Index, not reference: the routine may start others.
  size_t idx = entries_.size() - 1;
  // Keeps nested Start and StopAllOf calls from compacting, so idx stays valid and no running
  // frame is destroyed.
  ++depth_;
  Entry copy = entries_[idx];
  Resume(copy);
  entries_[idx].handle = copy.handle;
  --depth_;
  if (depth_ == 0) Compact();
  return RoutineHandle(state);
}

void RoutineScheduler::Resume(Entry& e) {
  if (!e.handle || !e.state->running) return;
  if (e.state->stop_requested) {
    e.state->running = false;
    return;
  }
  e.handle.promise().wait = WaitKind::None;
  e.handle.resume();
  if (e.handle.done()) e.state->running = false;
  if (e.state->stop_requested) e.state->running = false;
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  for (auto& e : entries_)
    if (e.owner == owner) e.state->stop_requested = true;
  if (depth_ == 0) Compact();
}

void RoutineScheduler::Pass(bool (*ready)(const Routine::promise_type&, const Entry&)) {
  ++depth_;
  // Routines started during the pass land beyond n and are first tested in a later one.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry e = entries_[i];
    // Tested before ready, so the predicate of a stopped routine is not called again.
    if (!e.handle || !e.state->running || e.state->stop_requested) continue;
    if (!ready(e.handle.promise(), e)) continue;
    Resume(e);
  }
  --depth_;
  if (depth_ == 0) Compact();
}

void RoutineScheduler::AfterUpdate() {
  Pass([](const Routine::promise_type& p, const Entry&) {
    switch (p.wait) {
      // A wait begun in frame 7 ends in frame 8, even when it began before frame 7's own pass.
      case WaitKind::NextFrame: return p.wait_frame < Time::frameCount();
      case WaitKind::Scaled: return Time::time() >= p.until_time;
      case WaitKind::Real: return Time::realtimeSinceStartup() >= p.until_time;
      case WaitKind::Until:
      case WaitKind::Child: return p.predicate();
      default: return false;
    }
  });
}

void RoutineScheduler::AfterFixedStep() {
  Pass([](const Routine::promise_type& p, const Entry&) { return p.wait == WaitKind::Fixed; });
}

void RoutineScheduler::EndOfFrame() {
  Pass([](const Routine::promise_type& p, const Entry&) { return p.wait == WaitKind::EndOfFrame; });
}

void RoutineScheduler::Compact() {
  for (auto& e : entries_) {
    if (e.handle && (!e.state->running || e.state->stop_requested)) {
      e.state->running = false;
      e.handle.destroy();
      e.handle = {};
    }
  }
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
    return e.handle && e.state->running && !e.state->stop_requested;
  }));
}

}  // namespace rl
