// SDL, SDL_image, SDL_ttf and OpenAL are opened by the first call into each, not at exec, and
// that call reaches the library's function as a direct call would.
#include <gtest/gtest.h>

#include <AL/al.h>
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/libraries/lazy_library.h"

namespace rl {
namespace {

bool Mapped(const std::string& soname) {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str().find("/" + soname) != std::string::npos;
}

// One process, in order: nothing else in this program calls into the libraries first.
TEST(LazyLibrary, EachLibraryIsOpenedByItsFirstCallWhichGetsItsArgumentsWhole) {
  for (const char* soname : {"libSDL2-2.0.so.0", "libSDL2_image-2.0.so.0", "libSDL2_ttf-2.0.so.0", "libopenal.so.1"})
    ASSERT_FALSE(Mapped(soname)) << soname << " is open before anything called it";

  // The first call goes through the opening: a variadic one with integer, pointer and floating
  // point arguments, which must all arrive as given.
  char text[64] = {};
  EXPECT_EQ(SDL_snprintf(text, sizeof text, "%d %s %.2f %.1f", 7, "km", 2.25, -0.5), 14);
  EXPECT_STREQ(text, "7 km 2.25 -0.5");
  EXPECT_TRUE(Mapped("libSDL2-2.0.so.0"));
  EXPECT_FALSE(Mapped("libSDL2_image-2.0.so.0"));
  EXPECT_DOUBLE_EQ(SDL_pow(2.0, 10.0), 1024.0);  // a later call, straight through the table

  EXPECT_EQ(IMG_Linked_Version()->major, 2);
  EXPECT_TRUE(Mapped("libSDL2_image-2.0.so.0"));
  EXPECT_FALSE(Mapped("libSDL2_ttf-2.0.so.0"));
  EXPECT_EQ(TTF_Linked_Version()->major, 2);
  EXPECT_TRUE(Mapped("libSDL2_ttf-2.0.so.0"));
  EXPECT_FALSE(Mapped("libopenal.so.1"));
  alGetError();  // no context: harmless, and answers nothing useful
  EXPECT_TRUE(Mapped("libopenal.so.1"));
}

// A library that cannot be opened, or lacks the function called, ends the process with the
// loader's status and says what is missing.
TEST(LazyLibrary, AMissingLibraryOrFunctionEndsTheProcessNamingIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* soname;
    const char* function;
    const char* message;
  };
  for (const Case& c : {Case{"libridgeline-nowhere.so.0", "nothing", "cannot open libridgeline-nowhere.so.0"},
                        Case{"libSDL2-2.0.so.0", "SDL_NoSuchFunction", "finds no function SDL_NoSuchFunction"}}) {
    SCOPED_TRACE(c.soname);
    const char* functions[] = {c.function};
    void* slots[1] = {};
    LazyLibrary library{c.soname, functions, slots, 1};
    EXPECT_EXIT(rl_lazy_resolve(&library, 0), ::testing::ExitedWithCode(127), c.message);
  }
}

}  // namespace
}  // namespace rl
