// Ridgeline in a web page: the same game as the desktop's, started by the page instead of a
// command line. The page's loop, save folder and events are the engine's (engine/browser);
// this file builds the game and adds what the page's status tells of it.
#include <memory>

#include "engine/app/application.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/browser/page.h"
#include "engine/browser/page_bridge.h"
#include "engine/core/world.h"
#include "engine/runtime/engine_modules.h"
#include "game/catalogue/inventory.h"
#include "game/catalogue/inventory_service.h"
#include "game/hud/ui_result_window_controller.h"
#include "game/run/gameplay_controller.h"
#include "game/scenes/game_scenes.h"
#include "game/session/input_controller.h"
#include "game/shell/sound_manager.h"

namespace {

const char* RunStateName(rl::GameplayState state) {
  switch (state) {
    case rl::GameplayState::Menu: return "Menu";
    case rl::GameplayState::Play: return "Play";
    case rl::GameplayState::Paused: return "Paused";
    case rl::GameplayState::Finised: return "Finised";
  }
  return "";
}

void RegisterGameStatus() {
  using rl::browser::RegisterStatusField;
  RegisterStatusField("balance", [] {
    return nlohmann::json(rl::InventoryService::Instance()->GetCurrencyBalance("Coin"));
  });
  RegisterStatusField("best", [] {
    nlohmann::json best = nlohmann::json::object();
    for (const rl::LevelProgress& level : rl::InventoryService::Instance()->inventory().LevelConfigs)
      best[level.Id] = level.ReachedDistance;
    return best;
  });
  // "" outside a run, else the run's state by its name in the game.
  RegisterStatusField("runState", [] {
    auto* run = rl::World::Get().FindObjectOfType<rl::GameplayController>();
    return nlohmann::json(run ? RunStateName(rl::GameplayController::State) : "");
  });
  // The pedals as the HUD shows them held: several fingers at once reach the game.
  RegisterStatusField("pedals", [] {
    nlohmann::json pedals = {{"gas", false}, {"brake", false}};
    if (auto* input = rl::World::Get().FindObjectOfType<rl::InputController>()) {
      pedals["gas"] = input->_gasPedal && input->_gasPedal->pressed();
      pedals["brake"] = input->_breakPedal && input->_breakPedal->pressed();
    }
    return pedals;
  });
  // The music as the player hears it: the song's name ("" before any) and its volume, which a
  // song that starts late raises from nothing.
  RegisterStatusField("music", [] {
    nlohmann::json music = {{"clip", ""}, {"volume", 0.0}, {"playing", false}};
    if (rl::AudioSource* source = rl::SoundManager::Instance()->musicSource()) {
      if (source->clip) music["clip"] = source->clip->name();
      music["volume"] = source->volume;
      music["playing"] = source->isPlaying();
    }
    return music;
  });
  RegisterStatusField("resultShown", [] {
    return nlohmann::json(rl::World::Get().FindObjectOfType<rl::UIResultWindowController>() != nullptr);
  });
}

}  // namespace

int main() {
  rl::browser::PageOptions page;
  rl::browser::RunPage(page, [data = page.dataFolder] {
    rl::AppOptions options;
    options.dataDir = data;
    auto app = std::make_unique<rl::Application>(options);
    rl::InstallEngineModules(*app, false);
    rl::RegisterGameScenes(app->scenes());
    RegisterGameStatus();
    app->scenes().LoadSceneNow("Boot");
    return app;
  });
  return 0;
}
