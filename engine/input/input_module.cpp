/*
 * Feeds SDL events into the static Input queue. PollEvents drains SDL through HandleEvent and then
 * calls Input::BeginFrame, which makes the queued events this frame's touches and keys. Positions
 * become renderer pixels with y up before they are queued. The module keeps two maps, from SDL
 * finger ids to small game ids and from joystick instance ids to open controllers, and a paused
 * flag that lets SetAway act only on a change. Window and render reset events, and key presses
 * too, are also passed to the window handler if one is set.
 */
#include "engine/input/input_module.h"

#include <SDL.h>

#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace rl {
namespace {

// Mouse coordinates are window points, y down; the game works in renderer pixels, y up.
Vec2 WindowToScreen(Uint32 windowId, int x, int y) {
  // The scale stays 1 for an unknown window or one with no size, which also avoids dividing by
  // zero. With a window 800 points wide and a screen of 1600 pixels, sx is 2 and x = 100 becomes
  // 200.
  float sx = 1, sy = 1;
  if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    if (ww > 0 && wh > 0) {
      sx = static_cast<float>(Platform::ScreenWidth()) / static_cast<float>(ww);
      sy = static_cast<float>(Platform::ScreenHeight()) / static_cast<float>(wh);
    }
  }
  // The y is scaled before it is flipped, because ScreenHeight is in pixels: with sy = 2 and a
  // height of 900, y = 100 gives 700.
  return {static_cast<float>(x) * sx,
          static_cast<float>(Platform::ScreenHeight()) - static_cast<float>(y) * sy};
}

// Finger coordinates are 0..1 of the touch surface, y down.
Vec2 FingerToScreen(float x, float y) {
  return {x * static_cast<float>(Platform::ScreenWidth()),
          (1.0f - y) * static_cast<float>(Platform::ScreenHeight())};
}

}  // namespace

InputModule::InputModule(bool headless) : headless_(headless) {
  // Input's state is static and outlives any one module, so both constructor and destructor clear
  // it.
  Input::Reset();
  if (headless_) return;
  if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
    Log::Warn("Input: SDL events or game controllers unavailable: {}", SDL_GetError());
  // The mouse is a finger of its own; SDL's touch->mouse copies would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The opposite direction: a mouse click must not come back as a finger event as well.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Makes Android's back button arrive as an ordinary key event instead of closing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

InputModule::~InputModule() {
  // Controllers are closed while their subsystem is still running.
  for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
  controllers_.clear();
  if (!headless_) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
  Input::Reset();
}

void InputModule::PollEvents(Application& app) {
  if (!headless_) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(app, e);
  }
  // Must follow the polling, so that events just read count in this frame. It runs when headless
  // too, where the queue is filled by direct calls to Input.
  Input::BeginFrame();
}

// Gives the game's id for an SDL finger, or -1 when the finger is unknown and create is false.
int InputModule::FingerIdFor(SDL_FingerID sdlFinger, bool create) {
  if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
  if (!create) return -1;
  int id = 0;  // lowest free number, as players' fingers are usually counted
  // Tries each number against all ids in use. The break skips the ++id, so the free number is
  // kept: with 0 and 2 in use, 0 is taken, 1 is free and the loop leaves id at 1.
  for (bool taken = true; taken; ++id) {
    taken = false;
    for (auto& [k, v] : fingers_) taken |= v == id;
    if (!taken) break;
  }
  fingers_[sdlFinger] = id;
  return id;
}

void InputModule::OpenController(int joystickIndex) {
  if (!SDL_IsGameController(joystickIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(joystickIndex);
  if (!pad) {
    Log::Warn("Input: cannot open game controller {}: {}", joystickIndex, SDL_GetError());
    return;
  }
  // Keyed by instance id, because the removal event carries that id while the added event carries
  // a device index.
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // SDL counts opens of the same device, so this close gives back only the extra one and the
  // stored pad stays usable.
  if (controllers_.count(id)) {
    SDL_GameControllerClose(pad);
    return;
  }
  controllers_[id] = pad;
  Log::Info("Input: game controller \"{}\" connected", SDL_GameControllerName(pad));
}

void InputModule::SetAway(Application& app, bool away) {
  // One change can raise several events, such as minimised and focus lost; only the first gets
  // past here.
  if (away == paused_) return;
  paused_ = away;
  if (away) {
    Input::CancelAll();
    // A finger still on the glass becomes unknown: its later motion and up find no id and are
    // ignored until it comes down again.
    fingers_.clear();
  }
  app.NotifyPause(away);
}

void InputModule::HandleEvent(Application& app, const SDL_Event& e) {
  auto pause = [&](bool paused) { SetAway(app, paused); };
  switch (e.type) {
    case SDL_QUIT:
      app.NotifyQuit();
      app.Quit();
      break;
    case SDL_APP_WILLENTERBACKGROUND: pause(true); break;
    case SDL_APP_DIDENTERFOREGROUND: pause(false); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) pause(true);
      if (e.window.event == SDL_WINDOWEVENT_RESTORED) pause(false);
#ifndef __EMSCRIPTEN__
      // On a desktop an unfocused window is as away as a phone in the background. A page
      // loses focus to its own address bar; it is away when its tab is hidden, which the
      // page reports itself (SetAway).
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pause(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) pause(false);
#endif
      if (window_handler_) window_handler_(e);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      if (window_handler_) window_handler_(e);
      break;
    case SDL_KEYDOWN:
      if (window_handler_) window_handler_(e);  // fullscreen toggles live with the window
      // Auto-repeat is dropped, so a held key counts as one press.
      if (!e.key.repeat) Input::PressKey(e.key.keysym.sym);
      break;
    case SDL_KEYUP: Input::ReleaseKey(e.key.keysym.sym); break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        Input::TouchDown(kMouseFingerId, WindowToScreen(e.button.windowID, e.button.x, e.button.y),
                         TouchSource::Mouse);
      break;
    case SDL_MOUSEMOTION:
      // Motion matters only while the left button is held; a hovering mouse is no touch.
      if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
        Input::TouchMove(kMouseFingerId, WindowToScreen(e.motion.windowID, e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        Input::TouchUp(kMouseFingerId, WindowToScreen(e.button.windowID, e.button.x, e.button.y));
      break;
    case SDL_MOUSEWHEEL: {
      // Flipped scrolling reports both axes with the opposite sign, so a preciseY of -1 is turned
      // back into 1.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Input::ScrollWheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
      break;
    }
    case SDL_FINGERDOWN:
      Input::TouchDown(FingerIdFor(e.tfinger.fingerId, true), FingerToScreen(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (int id = FingerIdFor(e.tfinger.fingerId, false); id >= 0)
        Input::TouchMove(id, FingerToScreen(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (int id = FingerIdFor(e.tfinger.fingerId, false); id >= 0) {
        Input::TouchUp(id, FingerToScreen(e.tfinger.x, e.tfinger.y));
        // The number is freed only after the up has been queued under it; the next finger down may
        // reuse it.
        fingers_.erase(e.tfinger.fingerId);
      }
      break;
    case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        // A removed pad sends no further axis events, so a trigger held at that moment would keep
        // its pedal down. Zero lies below the release threshold.
        Input::SetTrigger(true, 0);
        Input::SetTrigger(false, 0);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      // SDL triggers run from 0 to 32767, so a value of 16384 becomes about 0.5, enough to press
      // the pedal.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ||
          e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
        Input::SetTrigger(e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
                          static_cast<float>(e.caxis.value) / 32767.0f);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      // Both buttons act as the back key.
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK)
        Input::PressKey(SDLK_AC_BACK);
      break;
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK)
        Input::ReleaseKey(SDLK_AC_BACK);
      break;
    default: break;
  }
}

}  // namespace rl
