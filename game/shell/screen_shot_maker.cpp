/*
 * Saves a picture of the finished frame while P is held. Update starts Capture, and the flag
 * Capture sets blocks another start until its pause is over.
 */
#include "game/shell/screen_shot_maker.h"

#include <SDL_keycode.h>

#include "engine/app/platform.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render_module.h"

namespace rl {

void ScreenShotMaker::Awake() { DontDestroyOnLoad(gameObject()); }

void ScreenShotMaker::Update() {
  if (Input::GetKey(SDLK_p) && !_isScreenshotTimeout) StartRoutine(Capture());
}

std::string ScreenShotMaker::FileFor(int number) {
  std::string folder = Platform::DataPath();
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder + "/screen" + std::to_string(number) + ".png";
}

Routine ScreenShotMaker::Capture() {
  _isScreenshotTimeout = true;
  if (!pickNumber && !rng_->has_value()) rng_->emplace(std::random_device{}());
  const int number =
      pickNumber ? pickNumber() : std::uniform_int_distribution<int>(0, kMaxNumber)(**rng_);
  const std::string file = FileFor(number);
  if (RenderModule* render = RenderModule::Current()) {
    // An accelerated renderer loses its picture on present: keep the next frame's copy.
    const bool kept = render->keepFrame();
    // Keeping must be on before the frame ends, or there may be no picture to save; the earlier
    // setting is put back afterwards.
    render->SetKeepFrame(true);
    co_await EndOfFrame{};
    if (render->SaveScreenshot(file)) Log::Info("screenshot saved to {}", file);
    render->SetKeepFrame(kept);
  } else {
    Log::Warn("screenshot: nothing renders in this run");
  }
  // The pause also follows a run without a renderer, so holding P does not log the warning every
  // frame.
  co_await Seconds{kTimeout};
  _isScreenshotTimeout = false;
}

}  // namespace rl
