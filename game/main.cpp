// Ridgeline: command line, then the application loop.
#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/audio/audio_module.h"
#include "engine/input/input_module.h"
#include "engine/core/log.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_module.h"
#include "engine/runtime/engine_modules.h"
#include "engine/script/script_runner.h"
#include "engine/script/script_words.h"
#include "game/run/autopilot_session.h"
#include "game/run/ghost_store.h"
#include "game/run/level_scene.h"
#include "game/scenes/game_scenes.h"
#include "game/ads/ads_setup.h"
#include "game/ads/house_ad_network.h"
#include "game/shell/analytics_manager.h"
#include "game/vehicle/car_template.h"

namespace {

// A data folder named on the command line must be able to hold the save: a typo or a folder
// the game may not write would otherwise run a whole session whose progress goes nowhere.
// Empty when the folder is usable (it is created if missing).
std::string UnusableDataFolder(const std::string& dir) {
  namespace fs = std::filesystem;
  if (dir.empty()) return "no folder named";
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir)) return ec ? ec.message() : "not a folder";
  const fs::path probe = fs::path(dir) / ".ridgeline-write-check";
  std::FILE* f = std::fopen(probe.c_str(), "wb");
  if (!f) return std::strerror(errno);
  const bool written = std::fputc('.', f) != EOF;
  const bool closed = std::fclose(f) == 0;
  fs::remove(probe, ec);
  return written && closed ? "" : "cannot write there";
}

// Ends a throwaway autopilot run once its line is written: removes its folder, flushes every
// stream and exits without taking the world apart and closing stores whose files no longer
// exist, which the system does at exit anyway.
[[noreturn]] void EndThrowawayRun(const std::string& dir, int rc) {
  if (!dir.empty()) {
    // Such a run writes nothing there: the empty folder goes in one call, and only one that
    // holds something after all is walked.
    if (::rmdir(dir.c_str()) != 0) {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  }
  rl::Log::Flush();
  std::fflush(nullptr);
  std::_Exit(rc);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Ridgeline - a side-view physics driving game"};
  cli.set_version_flag("--version", std::string("ridgeline ") + RIDGELINE_VERSION);
  std::string data_dir, scene = "Boot", screenshot;
  bool headless = false, analytics = false;
  int64_t frames = -1;
  auto* dataDirOption = cli.add_option("--data-dir", data_dir, "Folder for the save and other player files");
  cli.add_flag("--headless", headless, "No window, no sound device; frames as fast as possible");
  cli.add_option("--scene", scene, "Start in this scene instead of \"Boot\"");
  cli.add_option("--frames", frames, "Quit after this many frames (1 or more)")
      ->check(CLI::Validator(
          [](std::string& v) {
            try {
              return std::stoll(v) >= 1 ? std::string() : std::string("must be 1 or more");
            } catch (const std::exception&) {
              return std::string("not a whole number");
            }
          },
          "N>=1"));
  cli.add_option("--screenshot", screenshot, "After the last frame, save it as a PNG to this file");
  cli.add_flag("--analytics", analytics, "Print the analytics events waiting to be sent, then exit");
  std::string car;
  bool autopilot = false;
  int upgrades = 0;
  auto* autopilotFlag = cli.add_flag(
      "--autopilot", autopilot,
      "Drive one run of --scene with --car by the autopilot, print it as one JSON line, exit");
  cli.add_option("--car", car, "Car id for the run (with --autopilot)")->needs(autopilotFlag);
  cli.add_option("--upgrades", upgrades, "Upgrade level 0-4 of every kind for the autopilot's car")
      ->check(CLI::Range(0, 4))
      ->needs(autopilotFlag);
  std::string input;
  cli.add_option("--input", input,
                 "Play this input script (taps, keys, waits, autopilot; see the README), print "
                 "one JSON line, exit non-zero when a step fails");
  rl::DiagnosticsOptions diagnostics;
  cli.add_flag("--fps", diagnostics.showFrameMeter, "Show the frame meter from the start (F3 steps through the meters)");
  cli.add_flag("--reset", diagnostics.resetStore, "Delete every stored value at boot: start as a new player");
  std::vector<std::string> ads_test;
  cli.add_option("--ads-test", ads_test,
                 "Start the house ad network in test mode with these outcomes: init-fails, "
                 "unsupported, load-fails, then per show completed, skipped, unknown, show-fails, "
                 "not-initialised, late")
      ->delimiter(',');
  CLI11_PARSE(cli, argc, argv);
  if (!ads_test.empty()) {
    try {
      rl::ParseHouseAdScript(ads_test);
    } catch (const std::invalid_argument& e) {
      std::fprintf(stderr, "--ads-test: %s\n", e.what());
      return 2;
    }
    rl::AdsOptions ads;
    ads.testOutcomes = ads_test;
    rl::SetAdsOptions(ads);
  }
  if (!input.empty() && autopilot) {
    std::fprintf(stderr, "--input and --autopilot cannot be used together (a script says \"autopilot\")\n");
    return 2;
  }

  if (dataDirOption->count() > 0) {
    if (std::string why = UnusableDataFolder(data_dir); !why.empty()) {
      std::fprintf(stderr, "--data-dir %s cannot hold the save: %s\n", data_dir.c_str(), why.c_str());
      return 2;
    }
  }

  if (analytics) {
    if (!data_dir.empty()) rl::Platform::SetDataPath(data_dir);
    std::size_t n = rl::AnalyticsManager::PrintOutbox(stdout);
    std::fprintf(stderr, "%zu event(s) in %sanalytics.db\n", n, rl::Platform::DataPath().c_str());
    return 0;
  }

  // An autopilot run or a script never touches the player's save unless a data folder is named.
  // `autopilot_dir` is the folder made for it, removed at its end.
  std::string autopilot_dir;
  const bool throwaway = (autopilot || !input.empty()) && data_dir.empty();
  // A headless autopilot run with no picture to save keeps its stores in memory and writes no
  // file: it needs no folder at all.
  if (throwaway && autopilot && headless && screenshot.empty() && rl::Platform::UseNoDataFolder()) {
    data_dir = rl::Platform::DataPath();
  } else if (throwaway) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ridgeline-autopilot-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
      rl::Log::Error("cannot create a temporary data folder");
      return 1;
    }
    autopilot_dir = data_dir = tmpl + "/";
    // Deleted at exit: its stores need not wait for the disk on every write.
    rl::Platform::SetDataThrowaway(true);
  }

  rl::AppOptions opts;
  opts.headless = headless;
  opts.dataDir = data_dir;
  opts.quitOnSignals = true;
  opts.maxFrames = autopilot ? -1 : frames;  // an autopilot run ends itself, report first
  if (headless) opts.fixedFrameTime = 1.0f / 60.0f;
  rl::Application app(opts);
  if (autopilot && headless && screenshot.empty()) {
    // Nothing will be looked at: simulate without a renderer, as fast as the machine allows,
    // and without reading what only a renderer would use.
    rl::Platform::SetScreenSize(1280, 720);
    rl::SetCarLooksNeeded(false);
    rl::ParticleEmitter::SetParticlesLive(false);
    // Nor is anything kept: the run's coins, record and ghost go with its folder, so the run
    // needs no HUD to show and credit them.
    if (throwaway) rl::SetLevelRunsWatched(false);
    app.AddModule(std::make_unique<rl::InputModule>(true));
    app.AddModule(std::make_unique<rl::AudioModule>(rl::AudioOutput::Silent));
  } else {
    rl::InstallEngineModules(app, headless);
  }
  rl::RegisterGameScenes(app.scenes(), diagnostics);
  if (!app.scenes().Has(scene)) {
    rl::Log::Error("unknown scene '{}'", scene);
    return 2;
  }
  if (autopilot) {
    if (std::string error = rl::autopilot_session::Prepare(scene, car, upgrades); !error.empty()) {
      rl::Log::Error("autopilot: {}", error);
      return 2;
    }
    // The process ends with this run and its folder (see the end of main): no later run
    // rides beside its ghost, so the run is not encoded for one, and its analytics events
    // could never be sent (delivery starts from the boot scene), so none is kept.
    std::function<void()> afterReport;
    if (throwaway && screenshot.empty()) {
      rl::ghost_store::SetKeptForTheNextRun(false);
      rl::AnalyticsManager::SetOutboxKept(false);
      // Once its line is out, nothing of the run is left to keep or to tell: the rest of its
      // last frame and the goodbye to every object (saving stores that are about to go)
      // change nothing anyone can see, so the process ends there.
      afterReport = [&app, &autopilot_dir] { EndThrowawayRun(autopilot_dir, app.exitCode()); };
    }
    rl::autopilot_session::Start(scene, car, upgrades, frames > 0 ? frames : 60 * 60 * 15, stdout,
                                 std::move(afterReport));
  }
  rl::script::ScriptRunner* runner = nullptr;
  if (!input.empty()) {
    try {
      runner = app.AddModule(std::make_unique<rl::script::ScriptRunner>(
          rl::script::LoadInputScript(input), rl::script::ScriptRunner::Options{true, stdout}));
    } catch (const rl::script::ScriptError& e) {
      rl::Log::Error("{}", e.what());
      return 2;
    }
  }
  app.scenes().LoadSceneNow(scene);
  auto* render = app.FindModule<rl::RenderModule>();
  if (render && !screenshot.empty()) render->SetKeepFrame(true);
  int rc = app.Run();
  if (runner && !runner->finished()) {
    runner->Stop("the game stopped before the script ended");
    rc = 1;
  }
  if (throwaway && autopilot && screenshot.empty()) EndThrowawayRun(autopilot_dir, rc);
  if (!autopilot_dir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(autopilot_dir, ec);
  }
  if (!screenshot.empty() && !(render && render->SaveScreenshot(screenshot))) return rc ? rc : 1;
  return rc;
}
