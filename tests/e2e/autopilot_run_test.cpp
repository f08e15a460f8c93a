// The first level driven by the autopilot through the real game, as `--autopilot` drives it:
// the jump early in the level pays air time, which the JSON line and the result window both
// show; and the run, kept as the level's ghost, rides beside the next run pose for pose.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"
#include "engine/testing/test_runtime.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/catalogue/cars_settings.h"
#include "game/catalogue/level_settings.h"
#include "game/hud/stunt_text.h"
#include "game/hud/ui_result_window_controller.h"
#include "game/hud/ui_trip_controller.h"
#include "game/run/autopilot_session.h"
#include "game/run/gameplay_controller.h"
#include "game/run/ghost_car.h"
#include "game/run/ghost_controller.h"
#include "game/scenes/game_scenes.h"
#include "game/session/gameplay_context.h"
#include "game/shell/scene_loader.h"
#include "game/vehicle/car_controller.h"
#include "game/widgets/ui_toggle_switch.h"
#include "tests/e2e/game_driving.h"
#include "tests/e2e/shell_command.h"

namespace rl {
namespace {

struct AutopilotRunTest : ::testing::Test {
  TestRuntime rt;
  const LevelInfo& level = LevelSettings::Instance().LevelsInfo.front();
  const CarInfo& car = CarsSettings::Instance().CarsInfos.front();

  void SetUp() override {
    GameplayContext::Forget();
    RegisterGameScenes(rt.scenes());
  }
  void TearDown() override { GameplayContext::Forget(); }

  // The real binary driving this fixture's car on its level, headless; `more` adds options.
  std::string AutopilotCommand(const std::string& more = "") const {
    return "timeout 120 " + std::string(RIDGELINE_BINARY) + " --headless --autopilot --scene " +
           level.SceneName + " --car " + car.Id + more;
  }
};

// The starter car on the first level, stock, as `ridgeline --headless --autopilot` runs it.
TEST_F(AutopilotRunTest, TheFirstLevelsJumpPaysAirTimeInTheJsonLineAndOnTheResultWindow) {
  ASSERT_EQ(autopilot_session::Prepare(level.SceneName, car.Id, 0), "");
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  autopilot_session::Start(level.SceneName, car.Id, 0, 60 * 60 * 5, out);
  rt.scenes().LoadSceneNow(level.SceneName);
  GameplayController* run = nullptr;
  ASSERT_TRUE(rt.RunUntil([&] { return (run = World::Get().FindObjectOfType<GameplayController>()) && run->result(); },
                          60 * 180));
  rt.Frames(2);

  std::rewind(out);
  char line[8192] = {};
  ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);
  std::fclose(out);
  const nlohmann::json report = nlohmann::json::parse(line);
  ASSERT_TRUE(report.contains("stunts") && report["stunts"].is_array()) << line;
  ASSERT_FALSE(report["stunts"].empty()) << "no air time on the first level's jump: " << line;
  ASSERT_EQ(report["stunts"].size(), run->stunts().size());
  Stunt air{};
  int stuntCoins = 0;
  for (size_t i = 0; i < run->stunts().size(); ++i) {
    const Stunt& s = run->stunts()[i];
    const nlohmann::json& j = report["stunts"][i];
    EXPECT_EQ(j["kind"], StuntKindName(s.kind));
    EXPECT_EQ(j["coins"], s.coins);
    EXPECT_EQ(j["turns"], s.turns);
    EXPECT_NEAR(j["airSeconds"].get<double>(), s.airSeconds, 0.005);
    stuntCoins += s.coins;
    if (s.kind == StuntKind::AirTime) {
      EXPECT_GT(s.airSeconds, 1.0f);
      air.coins += s.coins;
      air.airSeconds += s.airSeconds;
    }
  }
  EXPECT_GT(air.coins, 0) << "the jump is long enough for air time: " << line;
  EXPECT_GE(report["coins"].get<int>(), stuntCoins) << "the stunts are paid into the run";

  UIResultWindowController* window = run->_resultWindow;
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->gameObject()->activeInHierarchy());
  ASSERT_NE(window->_stuntsText, nullptr);
  // Only air time on a stock rover's run: the line is its one total.
  bool onlyAir = true;
  for (const Stunt& s : run->stunts()) onlyAir = onlyAir && s.kind == StuntKind::AirTime;
  if (onlyAir) {
    EXPECT_EQ(window->_stuntsText->text, StuntText(air));
  }
  EXPECT_NE(window->_stuntsText->text.find("Air "), std::string::npos) << window->_stuntsText->text;
  EXPECT_NE(window->_stuntsText->text.find("+" + std::to_string(air.coins)), std::string::npos)
      << window->_stuntsText->text;
}

// The same from the command line: `ridgeline --headless --autopilot` prints the line itself.
TEST_F(AutopilotRunTest, TheBinarysJsonLineListsTheStunts) {
  const auto [status, out] = RunShellCommand(AutopilotCommand() + " 2>/dev/null");
  ASSERT_EQ(status, 0) << out;
  const nlohmann::json report = nlohmann::json::parse(out);
  ASSERT_TRUE(report.contains("stunts") && report["stunts"].is_array()) << out;
  ASSERT_FALSE(report["stunts"].empty()) << out;
  for (const nlohmann::json& s : report["stunts"]) {
    EXPECT_TRUE(s["kind"].is_string());
    EXPECT_GT(s["coins"].get<int>(), 0);
  }
}

// A headless autopilot run draws nothing and plays nothing: it must not pay for opening SDL,
// SDL_image, SDL_ttf or OpenAL (seventy libraries with theirs, most of a short run's time).
TEST_F(AutopilotRunTest, TheBinarysHeadlessRunOpensNoMediaLibrary) {
  // The loader names every library it opens, at exec and later, on stderr.
  const auto [status, log] = RunShellCommand("LD_DEBUG=files " + AutopilotCommand(" --frames 120") + " 2>&1 >/dev/null");
  std::string opened;
  std::istringstream lines(log);
  for (std::string l; std::getline(lines, l);)
    if (l.find("file=") != std::string::npos) opened += l + "\n";
  ASSERT_EQ(status, 0) << opened;
  ASSERT_NE(opened.find("libbox2d"), std::string::npos) << "the loader reported nothing:\n" << opened;
  for (const char* library : {"libSDL2", "libopenal"})
    EXPECT_EQ(opened.find(library), std::string::npos) << library << " was opened:\n" << opened;
}

// A run without --data-dir plays in a folder of its own under the temporary folder and ends
// without taking its world apart: the folder is gone afterwards, and the line and the log
// have all arrived.
TEST_F(AutopilotRunTest, TheBinarysThrowawayRunLeavesNoFolderAndLosesNoOutput) {
  const std::filesystem::path tmp = std::filesystem::path(rt.dataDir()) / "tmp";
  std::filesystem::create_directories(tmp);
  const auto [status, out] = RunShellCommand("TMPDIR=" + tmp.string() + " " + AutopilotCommand(" --frames 120") + " 2>&1");
  ASSERT_EQ(status, 0) << out;
  EXPECT_NE(out.find("\"result\":\"Unfinished\""), std::string::npos) << out;
  EXPECT_NE(out.find("Input controller initialized"), std::string::npos) << "the log arrived: " << out;
  EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "the run's folder is left in " << tmp;
}

// Runs the binary with `args` and TMPDIR=`tmp`, its standard output a pipe that is already
// full: the process stops at its first write there, the JSON line, when the run is over and
// its ghost and events are stored. `whileWaiting` looks then; the pipe is drained after.
// Its log goes to the file `log`. Gives back the exit status and the line.
CommandResult RunHeldAtItsLine(const std::vector<std::string>& args, const std::string& tmp,
                               const std::string& log, const std::function<void()>& whileWaiting) {
  int out[2];
  if (pipe(out) != 0) return {};
  fcntl(out[1], F_SETFL, O_NONBLOCK);
  const std::string filler(4096, 'x');
  size_t filled = 0;
  for (ssize_t n; (n = write(out[1], filler.data(), filler.size())) > 0;) filled += static_cast<size_t>(n);
  fcntl(out[1], F_SETFL, 0);
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    const int logFile = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(logFile, 2);
    setenv("TMPDIR", tmp.c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  // Blocked in write(1, ...): the kernel shows the call and its first argument.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  const std::string procSyscall = "/proc/" + std::to_string(child) + "/syscall";
  bool held = false;
  while (!held && std::chrono::steady_clock::now() < giveUp && waitpid(child, nullptr, WNOHANG) == 0) {
    std::ifstream f(procSyscall);
    std::string number, fd;
    held = static_cast<bool>(f >> number >> fd) && number == std::to_string(SYS_write) && fd == "0x1";
    if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (held) whileWaiting();
  else ADD_FAILURE() << "the run never reached its line";
  std::string all;
  char buf[4096];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) all.append(buf, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, all.size() >= filled ? all.substr(filled) : all};
}

// A run in a throwaway folder keeps its stores in memory: when its line is due (the run's
// coins and events all stored by then) the folder holds no file at all. Nothing rides beside
// its ghost later (the process ends with the run), so the run is not made one.
TEST_F(AutopilotRunTest, TheBinarysThrowawayRunWritesNoFile) {
  const std::filesystem::path tmp = std::filesystem::path(rt.dataDir()) / "tmp";
  const std::filesystem::path log = std::filesystem::path(rt.dataDir()) / "run.log";
  std::filesystem::create_directories(tmp);
  std::vector<std::string> seen, made;
  const auto [status, out] = RunHeldAtItsLine(
      {RIDGELINE_BINARY, "--headless", "--autopilot", "--scene", level.SceneName, "--car", car.Id,
      },
      tmp.string(), log.string(), [&] {
        for (const auto& e : std::filesystem::recursive_directory_iterator(tmp)) {
          made.push_back(e.path().string());
          if (!e.is_directory()) seen.push_back(e.path().string());
        }
      });
  ASSERT_EQ(status, 0) << out;
  EXPECT_NE(out.find("\"stunts\":[{"), std::string::npos) << "the run stored a stunt's coins: " << out;
  EXPECT_TRUE(seen.empty()) << "written in the throwaway folder: " << ::testing::PrintToString(seen);
  // Headless and with no picture to save, it keeps everything in memory: it needs no folder.
  EXPECT_TRUE(made.empty()) << "made for the run: " << ::testing::PrintToString(made);
  std::ifstream logText(log);
  const std::string logged((std::istreambuf_iterator<char>(logText)), std::istreambuf_iterator<char>());
  EXPECT_NE(logged.find("run finished"), std::string::npos) << logged;
  EXPECT_EQ(logged.find("ghost now"), std::string::npos) << logged;
}

// With --data-dir the same run writes everything as a player's run does: the store with the
// run's ghost, the save's file copy beside it, and the analytics outbox with the run's events.
TEST_F(AutopilotRunTest, TheBinarysRunWithADataFolderWritesItsStores) {
  const std::filesystem::path dir = std::filesystem::path(rt.dataDir()) / "player";
  const auto [status, out] = RunShellCommand(AutopilotCommand(" --data-dir " + dir.string()) + " 2>/dev/null");
  ASSERT_EQ(status, 0) << out;
  for (const char* file : {"prefs.db", "analytics.db", "inventory.sav"})
    EXPECT_TRUE(std::filesystem::exists(dir / file)) << file;
  KeyValueStore store((dir / "prefs.db").string());
  EXPECT_TRUE(store.IsDurable());
  EXPECT_TRUE(store.HasKey("Ghost_" + level.Id)) << "the run is kept as the level's ghost";
  const auto [counted, events] = RunShellCommand(std::string(RIDGELINE_BINARY) + " --analytics --data-dir " + dir.string() + " 2>/dev/null");
  ASSERT_EQ(counted, 0);
  EXPECT_NE(events.find("StartLevel"), std::string::npos) << events;
}

// What the renderer-less run leaves out (the looks, the particles, SDL) changes nothing it
// simulates: its line is the line of the same run drawn frame by frame for a screenshot.
TEST_F(AutopilotRunTest, TheBinarysRunWithoutARendererIsTheRunWithOne) {
  auto line = [&](const std::string& more) {
    const std::string command = AutopilotCommand(more) + " 2>/dev/null";
    const auto [status, out] = RunShellCommand(command);
    EXPECT_EQ(status, 0) << command;
    return out;
  };
  const std::string drawn = line(" --screenshot " + (std::filesystem::path(rt.dataDir()) / "last.png").string());
  ASSERT_NE(drawn.find("\"stunts\":[{"), std::string::npos) << "the first jump is in the run: " << drawn;
  EXPECT_EQ(line(""), drawn);
}

// The same car driven the same way twice: the first run is kept, and in the second (restarted
// from the result window) the ghost is where the car is, sample for sample within the
// recording's steps, and drawn where the car is drawn frame after frame.
TEST_F(AutopilotRunTest, TheNextRunDrivesBesideItsGhostPoseForPose) {
  ASSERT_EQ(autopilot_session::Prepare(level.SceneName, car.Id, 0), "");
  rt.scenes().LoadSceneNow(level.SceneName);
  ASSERT_TRUE(rt.RunUntil([&] { return PlayingRunLoaded(); }, 600));
  GameplayController* first = PlayingRunLoaded();
  autopilot_session::Attach(*first);
  ASSERT_TRUE(rt.RunUntil([&] { return first->result().has_value(); }, 60 * 180));
  const std::string key = "Ghost_" + level.Id;
  ASSERT_TRUE(KeyValueStore::Main().HasKey(key)) << "the first run of the level is its best";
  const std::string kept = KeyValueStore::Main().GetString(key);
  const int32_t firstDistance = first->car()->Distance();
  rt.Frames(60);

  Ref<GameplayController> old = first;
  ASSERT_TRUE(ClickWidget(rt, "RunHud/ResultWindow/Panel/RestartButton"));
  ASSERT_TRUE(rt.RunUntil([&] { return !old && PlayingRunLoaded(); }, 600));
  GameplayController* second = PlayingRunLoaded();
  auto* ghost = second->GetComponent<GhostController>();
  ASSERT_NE(ghost, nullptr);
  ASSERT_TRUE(ghost->ghost().has_value()) << "the kept run rides along";
  EXPECT_EQ(ghost->ghost()->distance, firstDistance);
  autopilot_session::Attach(*second);

  UITripController* trip = second->_uiTripController;
  ASSERT_NE(trip, nullptr);
  ASSERT_NE(trip->_ghostPointer, nullptr);
  float worstPosition = 0, worstAngle = 0, worstMark = 0;
  int framesWithGhost = 0;
  for (int frame = 0; frame < 60 * 40 && !second->result(); ++frame) {
    rt.Frame();
    GhostCar* car = ghost->ghostCar();
    if (!car || !car->gameObject()->activeSelf()) continue;
    ++framesWithGhost;
    const Transform& drawn = second->car()->transform();
    worstPosition = std::max(worstPosition, (car->transform().position() - drawn.position()).xy().Length());
    worstAngle = std::max(worstAngle, std::fabs(car->transform().rotation() - drawn.rotation()));
    if (trip->_ghostPointer->gameObject()->activeSelf())
      worstMark = std::max(worstMark, std::fabs(trip->_ghostPointer->anchoredPosition.x -
                                                trip->_pointer->anchoredPosition.x));
  }
  EXPECT_GT(framesWithGhost, 60 * 30);
  EXPECT_TRUE(trip->_ghostPointer->gameObject()->activeSelf()) << "the ghost's mark is on the trip bar";
  // Drawn at the car's moment: a physics step late is a quarter of a metre behind at speed,
  // a sample late most of a metre. What is left is the straight line between two samples
  // across a landing's sudden stop (4 cm, seen once in a run).
  EXPECT_LT(worstPosition, 0.1f);
  EXPECT_LT(worstAngle, 3.0f);
  EXPECT_LE(worstMark, 1.0f) << "the ghost's mark rides on the player's";

  // Sample for sample, the second run's own recording is the ghost's, within the steps.
  const GhostRecording& now = ghost->recording();
  const GhostRecording& then = *ghost->ghost();
  ASSERT_GT(now.poses.size(), 600u);
  for (size_t i = 0; i < now.poses.size() && i < then.poses.size(); ++i) {
    SCOPED_TRACE("sample " + std::to_string(i));
    ASSERT_NEAR(now.poses[i].position.x, then.poses[i].position.x, 0.006f);
    ASSERT_NEAR(now.poses[i].position.y, then.poses[i].position.y, 0.006f);
    ASSERT_NEAR(now.poses[i].rotation, then.poses[i].rotation, 0.13f);
    ASSERT_EQ(now.poses[i].wheels.size(), then.poses[i].wheels.size());
    for (size_t w = 0; w < now.poses[i].wheels.size(); ++w) {
      ASSERT_NEAR(now.poses[i].wheels[w].position.y, then.poses[i].wheels[w].position.y, 0.003f);
      ASSERT_NEAR(now.poses[i].wheels[w].rotation, then.poses[i].wheels[w].rotation, 1.01f);
    }
  }

  // Left early, short of the kept run: the kept one stays as it was.
  second->Pause();
  second->Exit();
  rt.Frames(30);
  EXPECT_EQ(KeyValueStore::Main().GetString(key), kept);
}

// The garage's settings turn the ghost off: the switch writes the choice, the next run rides
// alone (no ghost car, no mark on the trip bar), the switch shows the choice when the garage
// is built again, and the best run is still kept for when it is turned back on.
TEST_F(AutopilotRunTest, TurnedOffInTheSettingsTheNextRunRidesAlone) {
  rt.scenes().LoadSceneNow("Boot");
  ASSERT_TRUE(rt.RunUntil([&] { return InScene(rt, "LevelMenu"); }, 60 * 15));
  ASSERT_TRUE(ClickWidget(rt, "PlayButton"));
  ASSERT_TRUE(rt.RunUntil([&] { return InScene(rt, "GarageMenu"); }, 60 * 15));
  ASSERT_TRUE(ClickWidget(rt, "StartButton"));
  ASSERT_TRUE(rt.RunUntil([&] { return InScene(rt, level.SceneName) && PlayingRunLoaded(); },
                          60 * 15));
  GameplayController* first = PlayingRunLoaded();
  autopilot_session::Attach(*first);
  ASSERT_TRUE(rt.RunUntil([&] { return first->result().has_value(); }, 60 * 180));
  rt.Frames(60);
  const std::string key = "Ghost_" + level.Id;
  ASSERT_TRUE(KeyValueStore::Main().HasKey(key));

  ASSERT_TRUE(ClickWidget(rt, "RunHud/ResultWindow/Panel/GarageButton"));
  ASSERT_TRUE(rt.RunUntil([&] { return InScene(rt, "GarageMenu"); }, 60 * 15));
  ASSERT_NO_FATAL_FAILURE(TurnOffInTheSettings(rt, "GhostSwitch", "ShowGhost"));

  ASSERT_TRUE(ClickWidget(rt, "StartButton"));
  ASSERT_TRUE(rt.RunUntil([&] { return InScene(rt, level.SceneName) && PlayingRunLoaded(); },
                          60 * 15));
  GameplayController* second = PlayingRunLoaded();
  rt.Frames(120);
  EXPECT_EQ(World::Get().FindObjectOfType<GhostCar>(), nullptr);
  EXPECT_FALSE(second->GetComponent<GhostController>()->ghost().has_value());
  EXPECT_FALSE(second->_uiTripController->_ghostPointer->gameObject()->activeSelf());
  EXPECT_TRUE(KeyValueStore::Main().HasKey(key)) << "the best run is kept for later";

  second->Pause();
  second->Exit();
  ASSERT_TRUE(rt.RunUntil([&] { return InScene(rt, "GarageMenu"); }, 60 * 15));
  ASSERT_TRUE(ClickWidget(rt, "SettingsButton"));
  rt.Frames(30);
  EXPECT_FALSE(World::Get().Find("GhostSwitch")->GetComponent<UIToggleSwitch>()->isOn());
}

}  // namespace
}  // namespace rl
