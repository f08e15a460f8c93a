// Textures: drawn by sprites where they should be, mirrored on request, surviving a new
// renderer, and refusing bad asset paths with a clear error.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_module.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/testing/test_runtime.h"

namespace rl {
namespace {

// Two pixels: red on the left, blue on the right.
std::shared_ptr<Texture> RedBlue() {
  const std::vector<uint8_t> px{255, 0, 0, 255, 0, 0, 255, 255};
  auto t = Texture::FromPixels(2, 1, px.data());
  t->SetSmooth(false);
  return t;
}

TEST(SpriteTexture, SpriteDrawsItsTextureMirroredAndAfterRendererChange) {
  TestRuntime rt;
  rt.NewScene();
  rt.world().CreateObject("Camera")->AddComponent<Camera>()->backgroundColor = Color::Black();
  auto* sprite = rt.world().CreateObject("Sprite")->AddComponent<SpriteRenderer>();
  sprite->texture = RedBlue();
  sprite->size = {4, 2};  // 288 x 144 px around the centre
  rt.Frame();
  Image img = RenderModule::Current()->ReadPixels();
  EXPECT_GT(img.At(640 - 100, 360).r, 0.9f);
  EXPECT_GT(img.At(640 + 100, 360).b, 0.9f);
  EXPECT_LT(img.At(640, 360 - 100).r + img.At(640, 360 - 100).b, 0.05f);  // above: background

  sprite->flipX = true;
  rt.Frame();
  img = RenderModule::Current()->ReadPixels();
  EXPECT_GT(img.At(640 - 100, 360).b, 0.9f);
  EXPECT_GT(img.At(640 + 100, 360).r, 0.9f);

  // A new window size means a new software renderer; the texture re-uploads itself.
  RenderModule::Current()->SetWindowSize(800, 600);
  rt.Frame();
  img = RenderModule::Current()->ReadPixels();
  EXPECT_EQ(img.width, 800);
  EXPECT_GT(img.At(400 + 60, 300).r, 0.9f);
  EXPECT_GT(img.At(400 - 60, 300).b, 0.9f);
}

TEST(SpriteTexture, BadAssetPathsAndFilesAreClearErrors) {
  TestRuntime rt;
  struct Case {
    const char* path;
    const char* message;
  };
  const Case cases[] = {
      {"../../etc/passwd", "texture '../../etc/passwd'"},
      {"/etc/hostname", "texture '/etc/hostname'"},
      {"UI/NoSuchPicture", "cannot load image"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      Textures::Load(c.path);
      ADD_FAILURE() << "loaded";
    } catch (const TextureError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(Texture::FromPixels(0, 4, nullptr), TextureError);
}

}  // namespace
}  // namespace rl

namespace rl {
namespace {

TEST(SpriteTexture, PngsLoadByAssetPathOnceAndUnloadWhenUnused) {
  TestRuntime rt;
  const std::string root = rt.dataDir() + "assets";
  std::filesystem::create_directories(root + "/UI");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
  ASSERT_EQ(IMG_SavePNG(s, (root + "/UI/Coin.png").c_str()), 0);
  SDL_FreeSurface(s);

  const std::string oldRoot = Resources::Root();
  Resources::SetRoot(root);
  {
    auto a = Textures::Load("UI/Coin");
    auto b = Textures::Load("UI/Coin");
    EXPECT_EQ(a.get(), b.get());  // cached
    EXPECT_EQ(a->width(), 3);
    EXPECT_EQ(a->height(), 2);
    const uint8_t* px = static_cast<const uint8_t*>(a->surface()->pixels);
    EXPECT_EQ(px[1], 200);  // RGBA order whatever the file had
    std::weak_ptr<Texture> weak = a;
    a.reset();
    b.reset();
    Textures::UnloadUnused();
    EXPECT_TRUE(weak.expired());
  }
  Resources::SetRoot(oldRoot);
}

}  // namespace
}  // namespace rl
