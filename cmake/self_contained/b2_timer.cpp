// Box2D's timer as the self-contained release build compiles it (cmake/self_contained.cmake),
// in place of Box2D's own b2_timer.cpp.
//
// Box2D times each step, each island's solve and each time-of-impact search for its profile
// (b2World::GetProfile, b2_toiTime), reading the wall clock about a dozen times a step: 4-5 %
// of an autopilot run's CPU went to gettimeofday. The game reads none of those figures, so the
// release build's Box2D reads no clock and its profile figures are all 0. The simulation never
// looks at them: the same runs give the same JSON lines. The development and test builds link
// Debian's Box2D, which still times itself.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
