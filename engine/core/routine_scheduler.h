#pragma once
// Keeps every running routine and resumes each at the point of the frame its wait names.
#include <vector>

#include "engine/core/routine.h"

namespace rl {

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineHandle Start(Component* owner, Routine r);
  void StopAllOf(const Component* owner);

  // Frame points, called by the application loop.
  void AfterUpdate();   // NextFrame, Seconds, RealSeconds, Until, finished children
  void AfterFixedStep();
  void EndOfFrame();

  size_t Count() const;

 private:
  struct Entry {
    Routine::Handle handle;
    Component* owner;
    std::shared_ptr<RoutineState> state;
  };
  void Resume(Entry& e);
  void Pass(bool (*ready)(const Routine::promise_type&, const Entry&));
  void Compact();

  std::vector<Entry> entries_;
  int depth_ = 0;
};

}  // namespace rl
