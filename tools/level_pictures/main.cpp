// Writes the menu picture of every catalogue level, as the game renders it at start-up, into
// PNGs for a look without starting the game:
//   level_pictures [--out DIR] [--width W --height H]
// A PNG put at assets/Objects/Levels/<id>.png replaces the rendered picture in the game.
#include <CLI/CLI.hpp>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/testing/test_runtime.h"
#include "game/catalogue/level_settings.h"
#include "game/run/level_picture.h"

int main(int argc, char** argv) {
  CLI::App app{"Renders each level's menu picture into PNGs"};
  std::string out = "level_pictures";
  int width = 640, height = 360;
  app.add_option("--out", out, "Folder for the PNGs");
  app.add_option("--width", width, "Picture width in pixels")->check(CLI::Range(16, 4096));
  app.add_option("--height", height, "Picture height in pixels")->check(CLI::Range(16, 4096));
  CLI11_PARSE(app, argc, argv);

  rl::TestRuntime rt;
  std::filesystem::create_directories(out);
  int failures = 0;
  for (const rl::LevelInfo& info : rl::LevelSettings::Instance().LevelsInfo) {
    try {
      const auto level = rl::LevelData::Load(info.SceneName);
      auto picture = rl::RenderLevelPicture(level, static_cast<float>(info.GoldCupDistance), width, height);
      const std::string file = out + "/" + info.Id + ".png";
      if (IMG_SavePNG(const_cast<SDL_Surface*>(picture->surface()), file.c_str()) != 0)
        throw std::runtime_error(IMG_GetError());
      rl::Log::Info("wrote {}", file);
    } catch (const std::exception& e) {
      rl::Log::Error("{}: {}", info.Id, e.what());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
