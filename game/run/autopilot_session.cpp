/*
 * Sets up a single autopilot run and prints its outcome. Prepare must come first: it lends the car
 * and fills the gameplay context that the level scene plays with. Start then waits for the scene,
 * attaches the autopilot to its GameplayController and adds a SessionWatch that counts frames. A
 * shared Session ties these together, and the run's end, the frame cap and a scene without a
 * controller all lead to its Report, which prints once and asks the application to quit.
 */
#include "game/run/autopilot_session.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/catalogue/cars_settings.h"
#include "game/catalogue/inventory_service.h"
#include "game/catalogue/level_settings.h"
#include "game/run/autopilot.h"
#include "game/session/gameplay_context.h"
#include "game/run/gameplay_controller.h"
#include "game/vehicle/car_controller.h"

namespace rl {

std::string AutopilotReport::ToJson() const {
  // The ordered variant writes keys in insertion order, so the order of these lines is the order
  // in the output.
  nlohmann::ordered_json j;
  j["scene"] = scene;
  j["car"] = car;
  j["upgrades"] = upgrades;
  j["result"] = result;
  j["distance"] = distance;
  j["coins"] = coins;
  // Rounds to hundredths: 61.304 becomes 6130.4, then 6130, then 61.3.
  j["runTime"] = std::round(runTime * 100) / 100;
  j["frames"] = frames;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Stunt& s : stunts)
    list.push_back({{"kind", StuntKindName(s.kind)},
                    {"coins", s.coins},
                    {"turns", s.turns},
                    {"airSeconds", std::round(static_cast<double>(s.airSeconds) * 100) / 100}});
  j["stunts"] = std::move(list);
  return j.dump();
}

namespace autopilot_session {

namespace {

// Watches one run from the first frame of play to its end.
struct Session {
  std::string scene, car;
  int upgrades = 0;
  int64_t maxFrames = 0;
  std::FILE* out = nullptr;
  std::function<void()> afterReport;
  // Negative means that SessionWatch has not yet seen its first frame.
  int64_t startFrame = -1;
  double startTime = 0;
  bool reported = false;
  Ref<GameplayController> controller;
  EventToken loaded;

  void Report(const std::string& result) {
    // The end of the run and the frame cap can both call this; the flag is set before anything
    // else so that only the first result is printed.
    if (reported) return;
    reported = true;
    AutopilotReport r;
    r.scene = scene;
    r.car = car;
    r.upgrades = upgrades;
    r.result = result;
    // The controller may be absent, as with "NoRun"; coins and distance are then 0 and the stunt
    // list stays empty.
    r.coins = controller ? controller->Coins() : 0;
    if (controller) r.stunts = controller->stunts();
    CarController* c = controller ? controller->car() : nullptr;
    r.distance = c ? c->Distance() : 0;
    r.runTime = Time::time() - startTime;
    r.frames = Time::frameCount() - startFrame;
    std::fprintf(out, "%s\n", r.ToJson().c_str());
    std::fflush(out);
    if (Application* app = Application::Current()) app->Quit();
    // Kept last because it may not return: main can pass a callback that ends the process, so the
    // line has to be written and flushed by now.
    if (afterReport) afterReport();
  }
};

// Ends a session that never finishes (a car stuck upright on a slope with fuel to spare).
class SessionWatch : public ComponentT<SessionWatch> {
 public:
  void Update() override {
    if (!session || session->reported) return;
    // The clock starts at the first Update and not in Start, so loading time is not counted.
    // Starting at frame 10 with a cap of 100, the run is reported as unfinished at frame 110.
    if (session->startFrame < 0) {
      session->startFrame = Time::frameCount();
      session->startTime = Time::time();
    }
    if (Time::frameCount() - session->startFrame >= session->maxFrames) session->Report("Unfinished");
  }
  std::shared_ptr<Session> session;
};

}  // namespace

// Both lookups come before any change, so an error return leaves the inventory and the gameplay
// context as they were.
std::string Prepare(const std::string& sceneName, const std::string& carId, int upgradeLevel) {
  const CarInfo* car = CarsSettings::Instance().GetCarInfoById(carId);
  if (!car) return "unknown car '" + carId + "'";
  const LevelInfo* level = nullptr;
  for (const LevelInfo& l : LevelSettings::Instance().LevelsInfo)
    if (l.SceneName == sceneName) level = &l;
  if (!level) return "no level of the catalogue plays in scene '" + sceneName + "'";
  // The car is lent for the drive, never bought: with --data-dir on a real save, the record
  // must end up exactly as a normal run would leave it.
  const size_t owned = static_cast<size_t>(std::clamp(upgradeLevel, 0, kMaxUpgradeLevel)) + 1;
  std::vector<std::string> upgrades;
  for (const auto* list : {&car->EngineUpgradesInfo, &car->TransmissionUpgradesInfo,
                           &car->SuspensionUpgradesInfo, &car->WheelsUpgradesInfo,
                           &car->BreaksUpgradesInfo, &car->FuelUpgradesInfo})
    for (size_t i = 0; i < std::min(owned, list->size()); ++i) upgrades.push_back((*list)[i].Id);
  InventoryService::Instance()->LendCar(carId, std::move(upgrades));
  GameplayContext::Init(*car, *level);
  return "";
}

GameObject* Attach(GameplayController& controller) {
  GameObject* go = controller.gameObject()->CreateChild("Autopilot");
  // Setting the controller here spares the autopilot its own search, which would take whichever
  // controller the world returns.
  go->AddComponent<Autopilot>()->controller = &controller;
  return go;
}

void Start(const std::string& sceneName, const std::string& carId, int upgradeLevel,
           int64_t maxFrames, std::FILE* out, std::function<void()> afterReport) {
  // Shared ownership keeps the session alive after Start returns, since the callbacks and the
  // watch go on using it.
  auto session = std::make_shared<Session>();
  session->scene = sceneName;
  session->car = carId;
  // The same clamp as in Prepare, so a request for 9 is reported as the 4 that was applied.
  session->upgrades = std::clamp(upgradeLevel, 0, kMaxUpgradeLevel);
  session->maxFrames = maxFrames;
  session->out = out;
  session->afterReport = std::move(afterReport);
  auto hook = [session](Scene* scene, LoadSceneMode) {
    // Other scenes may load first, and the hook can run more than once; holding a controller
    // already means the run is set up, so a second autopilot is not attached.
    if (!scene || scene->name() != session->scene || session->controller) return;
    GameplayController* controller = nullptr;
    for (GameObject* root : scene->GetRootGameObjects())
      if (!controller) controller = root->GetComponentInChildren<GameplayController>();
    if (!controller) {
      Log::Error("autopilot: scene '{}' has no run controller", session->scene);
      // Reporting here also quits the application, which would otherwise keep running with no run
      // to end it.
      session->Report("NoRun");
      return;
    }
    session->controller = controller;
    Attach(*controller);
    controller->gameObject()->AddComponent<SessionWatch>()->session = session;
    controller->OnRunFinished.Subscribe(
        [session](GameResult result) { session->Report(GameResultName(result)); });
  };
  session->loaded = SceneManager::Get().sceneLoaded.Subscribe(hook);
  // The level scene may already be active, in which case its load event has passed; calling the
  // hook directly covers that.
  if (Scene* active = SceneManager::Get().GetActiveScene()) hook(active, LoadSceneMode::Single);
}

}  // namespace autopilot_session
}  // namespace rl
