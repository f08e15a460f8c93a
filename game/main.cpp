// Ridgeline: command line, then the application loop.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/core/log.h"
#include "engine/render/render_module.h"
#include "engine/runtime/engine_modules.h"
#include "game/scenes/game_scenes.h"
#include "game/shell/analytics_manager.h"

int main(int argc, char** argv) {
  CLI::App cli{"Ridgeline - a side-view physics driving game"};
  cli.set_version_flag("--version", std::string("ridgeline ") + RIDGELINE_VERSION);
  std::string data_dir, scene = "Boot", screenshot;
  bool headless = false, analytics = false;
  int64_t frames = -1;
  cli.add_option("--data-dir", data_dir, "Folder for the save and other player files");
  cli.add_flag("--headless", headless, "No window, no sound device; frames as fast as possible");
  cli.add_option("--scene", scene, "Start in this scene instead of \"Boot\"");
  cli.add_option("--frames", frames, "Quit after this many frames");
  cli.add_option("--screenshot", screenshot, "After the last frame, save it as a PNG to this file");
  cli.add_flag("--analytics", analytics, "Print the analytics events waiting to be sent, then exit");
  CLI11_PARSE(cli, argc, argv);

  if (analytics) {
    if (!data_dir.empty()) rl::Platform::SetDataPath(data_dir);
    std::size_t n = rl::AnalyticsManager::PrintOutbox(stdout);
    std::fprintf(stderr, "%zu event(s) in %sanalytics.db\n", n, rl::Platform::DataPath().c_str());
    return 0;
  }

  rl::AppOptions opts;
  opts.headless = headless;
  opts.dataDir = data_dir;
  opts.maxFrames = frames;
  if (headless) opts.fixedFrameTime = 1.0f / 60.0f;
  rl::Application app(opts);
  rl::InstallEngineModules(app, headless);
  rl::RegisterGameScenes(app.scenes());
  if (!app.scenes().Has(scene)) {
    rl::Log::Error("unknown scene '{}'", scene);
    return 2;
  }
  app.scenes().LoadSceneNow(scene);
  auto* render = app.FindModule<rl::RenderModule>();
  if (render && !screenshot.empty()) render->SetKeepFrame(true);
  int rc = app.Run();
  if (!screenshot.empty() && !(render && render->SaveScreenshot(screenshot))) return rc ? rc : 1;
  return rc;
}
