/*
 * Turns raw touch, key, wheel and trigger events into one steady picture per frame. The public
 * event methods only append to a queue in the shared State; BeginFrame applies it and rebuilds the
 * touch list, and the getters read that result until the next BeginFrame. Keyboard and gamepad
 * pedals become fingers with reserved ids, so game code sees them as ordinary touches. A finger or
 * key changes phase at most once per frame, and events that would break this wait in the queue in
 * order.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <deque>
#include <set>
#include <unordered_set>

#include "engine/app/platform.h"
#include "engine/core/log.h"

namespace rl {
namespace {

// One struct serves all kinds: id is for fingers, key for the keyboard, and a Wheel event carries
// its notches in position. hasPosition matters only for Up and Cancel; Down and Move always use
// position.
struct RawEvent {
  enum Kind { Down, Move, Up, Cancel, KeyDown, KeyUp, Wheel } kind;
  explicit RawEvent(Kind k) : kind(k) {}
  int id = 0;  // finger
  Vec2 position;
  bool hasPosition = false;
  TouchSource source = TouchSource::Screen;
  KeyCode key = 0;
};

// lastPosition is where the finger stood when the frame began, and pressPosition keeps the point
// of the original press.
struct Finger {
  int id = 0;
  Vec2 position, lastPosition, pressPosition;
  TouchSource source = TouchSource::Screen;
  TouchPhase phase = TouchPhase::Began;
  bool changed = false;  // began or ended this frame
};

struct State {
  std::deque<RawEvent> queue;
  std::vector<Finger> fingers;  // in the order they came down
  std::vector<Touch> touches;
  // held lasts from press to release, while down and up cover only the current frame and are
  // cleared by BeginFrame.
  std::set<KeyCode> held, down, up;
  Vec2 wheel;  // this frame's notches
  PedalPoints pedals;
  // The state last applied to the pedal fingers, which can lag behind the held keys by a frame.
  bool gasKeys = false, brakeKeys = false;
  bool triggerHeld[2] = {false, false};  // left (brake), right (gas)
  bool warnedRange = false;
};

State& S() {
  static State s;
  return s;
}

// The pointer goes into the fingers vector, so adding or erasing a finger invalidates it.
Finger* FindFinger(int id) {
  for (auto& f : S().fingers)
    if (f.id == id) return &f;
  return nullptr;
}

Vec2 PedalPixel(Vec2 fraction) {
  return {fraction.x * static_cast<float>(Platform::ScreenWidth()),
          fraction.y * static_cast<float>(Platform::ScreenHeight())};
}

void Queue(RawEvent e) { S().queue.push_back(e); }

// A finger event; without a position the finger keeps the one it had.
void QueueFinger(RawEvent::Kind kind, int id, const Vec2* position = nullptr,
                 TouchSource source = TouchSource::Screen) {
  RawEvent e{kind};
  e.id = id;
  e.source = source;
  if (position) {
    e.position = *position;
    e.hasPosition = true;
  }
  Queue(e);
}

// Applies one finger event; false when the finger already changed phase this frame and the
// event must wait for the next one.
bool ApplyFinger(const RawEvent& e) {
  Finger* f = FindFinger(e.id);
  switch (e.kind) {
    case RawEvent::Down:
      if (f) {
        // The id ended this frame and its finger is still listed so that the end can be seen.
        // BeginFrame erases it next frame, and then this Down creates a new one.
        if (f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled) return false;
        f->position = e.position;  // a second down of a held finger is a move
        return true;
      }
      S().fingers.push_back({e.id, e.position, e.position, e.position, e.source, TouchPhase::Began,
                             true});
      return true;
    case RawEvent::Move:
      if (!f) return true;
      if (f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled) return true;
      f->position = e.position;
      return true;
    case RawEvent::Up:
    case RawEvent::Cancel:
      if (!f) return true;
      // A finger that came down this frame cannot also end in it. A quick tap therefore shows as
      // Began in one frame and Ended in the next.
      if (f->changed) return false;
      if (e.hasPosition) f->position = e.position;
      f->phase = e.kind == RawEvent::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      f->changed = true;
      return true;
    default:
      return true;
  }
}

// The keyboard pedals are touches held at the configured points while any of their keys is.
void UpdateKeyPedals() {
  State& s = S();
  bool gas = false, brake = false;
  for (KeyCode k : s.held) {
    gas |= Input::IsGasKey(k);
    brake |= Input::IsBrakeKey(k);
  }
  auto drive = [](bool now, bool& was, int id, Vec2 point) {
    // Only edges matter: with two gas keys held, releasing one changes nothing. A pedal already
    // held also stays at its old point if the pedal points are changed.
    if (now == was) return;
    RawEvent e{now ? RawEvent::Down : RawEvent::Up};
    e.id = id;
    e.position = PedalPixel(point);
    e.source = TouchSource::Keyboard;
    // After CancelAll, for example, the queued Cancel has already changed the pedal finger this
    // frame, so the Up is refused. Next frame the finger is gone, the Up counts as applied and the
    // flag clears.
    if (ApplyFinger(e)) was = now;  // else the pedal finger changed already: next frame
  };
  drive(gas, s.gasKeys, kKeyboardGasFingerId, s.pedals.gas);
  drive(brake, s.brakeKeys, kKeyboardBrakeFingerId, s.pedals.brake);
}

// One phase change per finger (and per key) and frame: whatever comes after one waits,
// together with everything later for the same finger, so the order of events is kept.
void ApplyQueued(State& s) {
  std::deque<RawEvent> later;
  std::unordered_set<int> waitingFingers;
  std::set<KeyCode> waitingKeys;
  std::deque<RawEvent> now;
  now.swap(s.queue);
  for (const RawEvent& e : now) {
    if (e.kind == RawEvent::Wheel) {
      s.wheel = s.wheel + e.position;  // turns add up; they have no phase to wait for
      continue;
    }
    if (e.kind == RawEvent::KeyDown || e.kind == RawEvent::KeyUp) {
      const bool isDown = e.kind == RawEvent::KeyDown;
      if (waitingKeys.count(e.key)) {
        later.push_back(e);
        continue;
      }
      // Down, up, down for one key arriving together take three frames: the first applies the
      // press, the second the release, the third the new press.
      if (s.down.count(e.key) || s.up.count(e.key)) {
        if (isDown == (s.held.count(e.key) != 0)) continue;  // a repeat: nothing changes
        waitingKeys.insert(e.key);
        later.push_back(e);
        continue;
      }
      // A Down for a key already held, as key repeat sends, falls through without effect, so
      // GetKeyDown reports one press only.
      if (isDown && !s.held.count(e.key)) {
        s.held.insert(e.key);
        s.down.insert(e.key);
      } else if (!isDown && s.held.count(e.key)) {
        s.held.erase(e.key);
        s.up.insert(e.key);
      }
      continue;
    }
    // Once one event of a finger waits, its later ones are not even tried. Down, Move, Up, Down
    // gives Began at the moved position, then Ended, then a new Began.
    if (waitingFingers.count(e.id) || !ApplyFinger(e)) {
      waitingFingers.insert(e.id);
      later.push_back(e);
    }
  }
  s.queue = std::move(later);
}

}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

// A bad index yields a canceled touch with id -1 instead of failing. The error is logged once,
// until Reset clears the flag.
Touch Input::GetTouch(int index) {
  auto& t = S().touches;
  if (index < 0 || index >= static_cast<int>(t.size())) {
    if (!S().warnedRange) {
      Log::Error("Input::GetTouch({}) out of range: {} touches this frame", index, t.size());
      S().warnedRange = true;
    }
    Touch none;
    none.fingerId = -1;
    none.phase = TouchPhase::Canceled;
    return none;
  }
  return t[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return S().touches; }

// The pointer is good only until BeginFrame or Reset rebuilds the list; null means no such finger
// this frame.
const Touch* Input::FindTouch(int fingerId) {
  for (auto& t : S().touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool Input::GetKey(KeyCode key) { return S().held.count(key) != 0; }
bool Input::GetKeyDown(KeyCode key) { return S().down.count(key) != 0; }
bool Input::GetKeyUp(KeyCode key) { return S().up.count(key) != 0; }
Vec2 Input::mouseWheel() { return S().wheel; }

void Input::ScrollWheel(Vec2 notches) {
  RawEvent e{RawEvent::Wheel};
  e.position = notches;
  Queue(e);
}

bool Input::BackPressed() { return GetKeyDown(SDLK_ESCAPE) || GetKeyDown(SDLK_AC_BACK); }

// Hides the press from later GetKeyDown calls in this frame; GetKey still reports the key as held.
void Input::UseKey(KeyCode key) { S().down.erase(key); }

void Input::SetPedalPoints(const PedalPoints& points) {
  // Both points are accepted or neither is. NaN is refused too, since every comparison with it is
  // false.
  auto inside = [](Vec2 p) { return p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1; };
  if (!inside(points.gas) || !inside(points.brake)) {
    Log::Error("Input::SetPedalPoints: points must be screen fractions in 0..1; kept the old ones");
    return;
  }
  S().pedals = points;
}
const PedalPoints& Input::pedalPoints() { return S().pedals; }

bool Input::IsGasKey(KeyCode key) { return key == SDLK_RIGHT || key == SDLK_d || key == SDLK_UP; }
bool Input::IsBrakeKey(KeyCode key) {
  return key == SDLK_LEFT || key == SDLK_a || key == SDLK_DOWN;
}

void Input::TouchDown(int fingerId, Vec2 position, TouchSource source) {
  QueueFinger(RawEvent::Down, fingerId, &position, source);
}
void Input::TouchMove(int fingerId, Vec2 position) {
  QueueFinger(RawEvent::Move, fingerId, &position);
}
void Input::TouchUp(int fingerId) { QueueFinger(RawEvent::Up, fingerId); }
void Input::TouchUp(int fingerId, Vec2 position) {
  QueueFinger(RawEvent::Up, fingerId, &position);
}
void Input::TouchCancel(int fingerId) { QueueFinger(RawEvent::Cancel, fingerId); }

void Input::InjectTouch(const Touch& t) {
  switch (t.phase) {
    case TouchPhase::Began: TouchDown(t.fingerId, t.position, t.source); break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary: TouchMove(t.fingerId, t.position); break;
    case TouchPhase::Ended: TouchUp(t.fingerId, t.position); break;
    case TouchPhase::Canceled: TouchCancel(t.fingerId); break;
  }
}

void Input::PressKey(KeyCode key) {
  RawEvent e{RawEvent::KeyDown};
  e.key = key;
  Queue(e);
}
void Input::ReleaseKey(KeyCode key) {
  RawEvent e{RawEvent::KeyUp};
  e.key = key;
  Queue(e);
}

void Input::SetTrigger(bool right, float amount) {
  bool& held = S().triggerHeld[right ? 1 : 0];
  // Two thresholds stop a trigger resting near one value from flickering: 0.2 does not press it,
  // 0.3 does, going back to 0.2 keeps it held, and 0.15 releases it.
  const bool now = held ? amount > 0.15f : amount > 0.25f;
  if (now == held) return;
  held = now;
  const int id = right ? kGamepadGasFingerId : kGamepadBrakeFingerId;
  if (now)
    TouchDown(id, PedalPixel(right ? S().pedals.gas : S().pedals.brake), TouchSource::Gamepad);
  else
    TouchUp(id);
}

void Input::BeginFrame() {
  State& s = S();
  // Fingers that ended last frame have been reported once and go now. This must come before the
  // queue is applied, so that a waiting Down can reuse the id.
  std::erase_if(s.fingers, [](const Finger& f) {
    return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled;
  });
  for (auto& f : s.fingers) {
    f.lastPosition = f.position;
    f.changed = false;
  }
  s.down.clear();
  s.up.clear();
  s.wheel = {};

  // Most frames bring no event at all: the queue's containers are only made for those that do.
  if (!s.queue.empty()) ApplyQueued(s);
  // Runs after the queue because it reads the held keys that the queue has just updated.
  UpdateKeyPedals();

  s.touches.clear();
  for (auto& f : s.fingers) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    t.pressPosition = f.pressPosition;
    t.source = f.source;
    const bool began = f.changed && f.phase == TouchPhase::Began;
    // A Move in the same frame as the Down may have shifted the finger already, but a new touch
    // still reports no delta.
    t.deltaPosition = began ? Vec2{} : f.position - f.lastPosition;
    // A phase change outranks movement: a finger that moved and lifted is Ended, with its delta
    // still filled in.
    if (f.changed)
      t.phase = f.phase;
    else
      t.phase = f.position == f.lastPosition ? TouchPhase::Stationary : TouchPhase::Moved;
    if (!f.changed) f.phase = t.phase;
    s.touches.push_back(t);
  }
}

// Forgets everything except the pedal points, and does so at once: held touches vanish without an
// Ended or Canceled phase. CancelAll is the way to let listeners see the end.
void Input::Reset() {
  PedalPoints keep = S().pedals;
  S() = State{};
  S().pedals = keep;
}

void Input::CancelAll() {
  State& s = S();
  // Waiting events are dropped, then every finger and held key gets a closing event. These take
  // effect at the next BeginFrame; until then the current touches stay as they are.
  s.queue.clear();
  for (auto& f : s.fingers) {
    RawEvent e{RawEvent::Cancel};
    e.id = f.id;
    s.queue.push_back(e);
  }
  for (KeyCode k : s.held) {
    RawEvent e{RawEvent::KeyUp};
    e.key = k;
    s.queue.push_back(e);
  }
  // A trigger still pulled past 0.25 counts as a new press at the next SetTrigger call.
  s.triggerHeld[0] = s.triggerHeld[1] = false;
}

size_t Input::pendingEvents() { return S().queue.size(); }

}  // namespace rl
