# The browser build: the same libraries and game, compiled by Emscripten into one page.
#
# scripts/build-web configures with `emcmake cmake -DRIDGELINE_WEB=ON` and points
# CMAKE_PREFIX_PATH at the libraries it built for wasm from Debian's sources (SDL2, SDL2_ttf,
# SDL2_image, Box2D, SQLite, zlib). The header-only libraries (JSON, fmt, spdlog) are the
# machine's own, reached through a folder of links to just them: the whole of /usr/include
# would bring the machine's SDL and C library headers in over the wasm ones. No tests,
# benchmarks or tools: they run on the desktop build.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "RIDGELINE_WEB needs the Emscripten toolchain (configure with emcmake)")
endif()

set(RIDGELINE_BENCH OFF CACHE BOOL "" FORCE)
set(RIDGELINE_TOOLS OFF CACHE BOOL "" FORCE)
set(RIDGELINE_PCH OFF CACHE BOOL "" FORCE)

# Native wasm exceptions: the game throws and catches (bad assets, bad saves), and the
# JavaScript-based kind costs size and a call through JavaScript on every throw. -sUSE_SDL=0:
# Emscripten would otherwise put its SDL 1 emulation's headers before SDL2's.
add_compile_options(-fwasm-exceptions -sUSE_SDL=0)
add_link_options(-fwasm-exceptions -sUSE_SDL=0)

# Emscripten's libc++ has coroutines only as <experimental/coroutine>; a header of ours named
# <coroutine> maps them into std for its clang.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web/compat)

# Header-only libraries from the machine, through links to just their folders.
set(_host_include ${PROJECT_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${_host_include})
foreach(_dir nlohmann fmt spdlog)
  if(NOT EXISTS /usr/include/${_dir})
    message(FATAL_ERROR "/usr/include/${_dir} is missing: install the Debian package that has it "
                        "(scripts/build-web does)")
  endif()
  if(NOT EXISTS ${_host_include}/${_dir})
    file(CREATE_LINK /usr/include/${_dir} ${_host_include}/${_dir} SYMBOLIC)
  endif()
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${_host_include})
add_library(fmt::fmt INTERFACE IMPORTED)
set_target_properties(fmt::fmt PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${_host_include}
  INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)
add_library(spdlog::spdlog INTERFACE IMPORTED)
set_target_properties(spdlog::spdlog PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${_host_include}
  INTERFACE_LINK_LIBRARIES fmt::fmt)

# Emscripten's own OpenAL plays through Web Audio.
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_LIBRARIES "-lopenal")

find_package(box2d CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
# SDL2_image reads PNG with its built-in decoder here, yet its config still asks for libpng
# whenever PNG is on; a stand-in target tells it that is taken care of.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
# The static SDL2_ttf names FreeType by its config's target.
find_package(freetype CONFIG QUIET)

foreach(_target SDL2_ttf::SDL2_ttf SDL2_image::SDL2_image)
  if(NOT TARGET ${_target} AND TARGET ${_target}-static)
    add_library(${_target} ALIAS ${_target}-static)
  endif()
endforeach()
