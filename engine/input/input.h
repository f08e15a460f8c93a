#pragma once
// The player's input, read by game code: touches (real fingers, the mouse as one finger, and
// the pedal stand-ins of keyboard and game controller), developer keys and the back button.
//
// Everything goes through one queue of raw events. The input module fills it from SDL, tests
// fill it with TouchDown/TouchMove/TouchUp/PressKey; at the start of each frame the queue is
// turned into this frame's touches. A finger changes phase at most once per frame: a tap whose
// down and up arrive between the same two frames is seen as Began in one frame and Ended in
// the next, so no press is ever lost.
#include <SDL_keycode.h>

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/touch.h"

namespace rl {

using KeyCode = SDL_Keycode;

// Where the keyboard and the controller "hold" their pedals, as fractions of the screen
// (x from the left, y from the bottom). The defaults sit well inside the pedal zones: the
// lower 80 % of the screen, gas right of the centre, brake on the left half.
struct PedalPoints {
  Vec2 gas{0.85f, 0.2f};
  Vec2 brake{0.15f, 0.2f};
};

class Input {
 public:
  // --- reading (game code) ---------------------------------------------------------------
  static int touchCount();
  // The i-th touch of this frame, 0 <= i < touchCount(); out of range gives a Canceled touch
  // with fingerId -1 and logs once.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  // Touch of a finger by id this frame, or null.
  static const Touch* FindTouch(int fingerId);

  static bool GetKey(KeyCode key);      // held
  static bool GetKeyDown(KeyCode key);  // went down this frame
  static bool GetKeyUp(KeyCode key);    // went up this frame
  // The mouse wheel's turn this frame in notches: x to the right, y away from the player
  // (scrolling up); {0, 0} when it did not turn.
  static Vec2 mouseWheel();
  // Escape on desktops, the Android back button on phones: pressed this frame.
  static bool BackPressed();
  // Takes a key's press of this frame: GetKeyDown (and BackPressed) answer false for it from
  // now until the next frame, while GetKey still sees it held. The interface uses up a key it
  // acted on, so nothing later in the same frame acts on it too.
  static void UseKey(KeyCode key);

  static void SetPedalPoints(const PedalPoints& points);
  static const PedalPoints& pedalPoints();
  // Keys that hold the pedals: gas Right/D/Up, brake Left/A/Down.
  static bool IsGasKey(KeyCode key);
  static bool IsBrakeKey(KeyCode key);

  // --- feeding (input module, tests) -----------------------------------------------------
  // Positions in pixels, y from the bottom. A TouchDown on a finger that is already down
  // moves it instead; a TouchUp/Move of an unknown finger is ignored.
  static void TouchDown(int fingerId, Vec2 position, TouchSource source = TouchSource::Screen);
  static void TouchMove(int fingerId, Vec2 position);
  static void TouchUp(int fingerId);
  static void TouchUp(int fingerId, Vec2 position);
  static void TouchCancel(int fingerId);
  // The whole touch: Began queues a down, Moved/Stationary a move, Ended an up,
  // Canceled a cancel.
  static void InjectTouch(const Touch& touch);
  // A turn of the mouse wheel (notches, as mouseWheel() reports them).
  static void ScrollWheel(Vec2 notches);
  // Developer and pedal keys; a pedal key also holds its pedal touch while it is down.
  static void PressKey(KeyCode key);
  static void ReleaseKey(KeyCode key);
  // A game controller trigger, 0..1 (right = gas, left = brake). Pressed above 0.25,
  // released below 0.15, so a resting trigger that reads a little off zero holds nothing.
  static void SetTrigger(bool right, float amount);

  // Frame start: turns the queue into this frame's touches and key states.
  static void BeginFrame();
  // Forgets every finger, key and queued event (tests).
  static void Reset();
  // Cancels every finger and releases every key (the app went to the background: no pedal
  // may stay held while the player is away).
  static void CancelAll();
  // Pending raw events not yet turned into touches (tests).
  static size_t pendingEvents();
};

}  // namespace rl
