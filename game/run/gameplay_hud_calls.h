#pragma once
// The run controller's calls into the HUD. The HUD components are their own subsystem; each
// call here compiles in once that component's header is part of the game, and the calls take
// the car by pointer or by reference, whichever the HUD declares. Without a HUD (balance runs,
// the autopilot, tests of the run itself) every call is a no-op.
#include <cstdint>

#include "game/catalogue/level_info.h"
#include "game/run/gameplay_controller.h"

#if __has_include("game/hud/ui_fuel_level_controller.h")
#include "game/hud/ui_fuel_level_controller.h"
#define RL_HUD_FUEL 1
#endif
#if __has_include("game/hud/ui_tachometer_controller.h")
#include "game/hud/ui_tachometer_controller.h"
#define RL_HUD_TACHOMETER 1
#endif
#if __has_include("game/hud/ui_coin_count_controller.h")
#include "game/hud/ui_coin_count_controller.h"
#define RL_HUD_COINS 1
#endif
#if __has_include("game/hud/ui_distance_controller.h")
#include "game/hud/ui_distance_controller.h"
#define RL_HUD_DISTANCE 1
#endif
#if __has_include("game/hud/ui_trip_controller.h")
#include "game/hud/ui_trip_controller.h"
#define RL_HUD_TRIP 1
#endif
#if __has_include("game/hud/ui_reward_controller.h")
#include "game/hud/ui_reward_controller.h"
#define RL_HUD_REWARD 1
#endif
#if __has_include("game/hud/ui_pause_window_controller.h")
#include "game/hud/ui_pause_window_controller.h"
#define RL_HUD_PAUSE 1
#endif
#if __has_include("game/hud/ui_result_window_controller.h")
#include "game/hud/ui_result_window_controller.h"
#define RL_HUD_RESULT 1
#endif

namespace rl::hud_calls {

template <class Hud>
void SetCar(Hud* hud, CarController* car) {
  if (!hud || !car) return;
  if constexpr (requires { hud->SetCar(car); })
    hud->SetCar(car);
  else
    hud->SetCar(*car);
}

template <class Hud>
void SetSettings(Hud* hud, CarController* car, const LevelInfo& level) {
  if (!hud || !car) return;
  if constexpr (requires { hud->SetSettings(car, level); })
    hud->SetSettings(car, level);
  else
    hud->SetSettings(*car, level);
}

template <class Hud>
void ShowWindow(Hud* hud, GameplayController* controller, float animationTime) {
  if (!hud) return;
  if constexpr (requires { hud->Show(controller, animationTime); })
    hud->Show(controller, animationTime);
  else
    hud->Show(*controller, animationTime);
}

}  // namespace rl::hud_calls
