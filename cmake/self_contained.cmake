# The release binary with the libraries it calls from its first instruction built in.
#
# Every shared library loaded at exec is found, mapped and relocated, and every symbol the
# game imports is looked up by name through all of them (the loader's strcmp and lazy binding
# were a third of `--version`, and a short autopilot run is mostly start-up). So with
# RIDGELINE_SELF_CONTAINED (scripts/play's release build) the binary carries them itself:
#  - fmt and spdlog as their header-only forms;
#  - zlib from Debian's static archive (SQLite stays shared, see below);
#  - Box2D compiled from its source tree (RIDGELINE_BOX2D_SOURCE: Debian's, which
#    scripts/play fetches; Debian ships no static Box2D), with a timer that reads no clock;
#  - the C++ runtime and libgcc linked statically (only with Box2D built in: a shared Box2D
#    would need the shared C++ runtime at exec as well, and the binary would then export
#    its own copy's symbols to it).
# What is left at exec is the C library. SQLite, SDL and OpenAL stay shared and are opened on
# first use (engine/libraries); the OpenAL library is C++ and brings its own shared C++ runtime, and
# the binary exports none of its static one, so that library binds to its own.
#
# Off (the default: the development, test and CI builds), everything links as Debian ships
# it, and none of this is compiled.
option(RIDGELINE_SELF_CONTAINED "Release: build fmt, spdlog, zlib, Box2D and the C++ runtime into the binary" OFF)
set(RIDGELINE_BOX2D_SOURCE "" CACHE PATH "Box2D's source tree, compiled into the binary when RIDGELINE_SELF_CONTAINED is on")

# find_package for the libraries above, self-contained or as Debian ships them.
macro(ridgeline_find_linked_libraries)
  if(NOT RIDGELINE_SELF_CONTAINED)
    find_package(box2d REQUIRED)
    find_package(SQLite3 REQUIRED)
    find_package(fmt REQUIRED)
    find_package(spdlog REQUIRED)
  else()
    _ridgeline_self_contained()
  endif()
endmacro()

macro(_ridgeline_self_contained)
  find_package(Threads REQUIRED)

  # fmt and spdlog: their headers alone. spdlog uses this fmt, not the copy it bundles.
  find_path(RIDGELINE_FMT_INCLUDE fmt/format.h)
  find_path(RIDGELINE_SPDLOG_INCLUDE spdlog/spdlog.h)
  if(NOT RIDGELINE_FMT_INCLUDE OR NOT RIDGELINE_SPDLOG_INCLUDE)
    message(FATAL_ERROR "RIDGELINE_SELF_CONTAINED: fmt's and spdlog's headers are needed (libfmt-dev, libspdlog-dev)")
  endif()
  add_library(fmt::fmt INTERFACE IMPORTED GLOBAL)
  set_target_properties(fmt::fmt PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${RIDGELINE_FMT_INCLUDE}"
    INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)
  add_library(spdlog::spdlog INTERFACE IMPORTED GLOBAL)
  set_target_properties(spdlog::spdlog PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${RIDGELINE_SPDLOG_INCLUDE}"
    INTERFACE_COMPILE_DEFINITIONS SPDLOG_FMT_EXTERNAL
    INTERFACE_LINK_LIBRARIES "fmt::fmt;Threads::Threads")

  # SQLite stays shared: its archive is 1.2 MB of the binary (the install would pass 4 MB)
  # for about 0.3 ms of a start. It is C: few symbols to bind, none from the C++ runtime.
  find_package(SQLite3 REQUIRED)
  # zlib: Debian's static archive (77 KB). A plain variable, not the cache: the later
  # find_package(ZLIB) calls in the game's folders take it, and a build folder configured
  # before without this option keeps its cached shared library for when it is off again.
  find_library(RIDGELINE_ZLIB_ARCHIVE NAMES libz.a)
  if(NOT RIDGELINE_ZLIB_ARCHIVE)
    message(FATAL_ERROR "RIDGELINE_SELF_CONTAINED: no static libz.a (zlib1g-dev has it)")
  endif()
  set(ZLIB_LIBRARY_RELEASE "${RIDGELINE_ZLIB_ARCHIVE}")
  set(ZLIB_LIBRARY "${RIDGELINE_ZLIB_ARCHIVE}")
  find_package(ZLIB REQUIRED)

  # Box2D from source, built as the rest of the release (its own flags, link-time optimised).
  if(NOT EXISTS "${RIDGELINE_BOX2D_SOURCE}/src/CMakeLists.txt")
    message(FATAL_ERROR "RIDGELINE_SELF_CONTAINED needs RIDGELINE_BOX2D_SOURCE, Box2D's source "
                        "tree (scripts/play fetches Debian's); it is '${RIDGELINE_BOX2D_SOURCE}'")
  endif()
  # Its own sources, not its CMake project: that one would add its install rules to ours.
  # Its timer is ours: one that reads no clock (self_contained/b2_timer.cpp says why).
  file(GLOB _box2d_sources "${RIDGELINE_BOX2D_SOURCE}/src/*/*.cpp")
  list(FILTER _box2d_sources EXCLUDE REGEX "/b2_timer\\.cpp$")
  add_library(box2d_from_source STATIC ${_box2d_sources}
              ${PROJECT_SOURCE_DIR}/cmake/self_contained/b2_timer.cpp)
  target_include_directories(box2d_from_source SYSTEM PUBLIC "${RIDGELINE_BOX2D_SOURCE}/include")
  target_include_directories(box2d_from_source PRIVATE "${RIDGELINE_BOX2D_SOURCE}/src")
  # Not ours: its files include none of our precompiled headers.
  set_target_properties(box2d_from_source PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
  add_library(box2d::box2d ALIAS box2d_from_source)

  add_link_options(-static-libstdc++ -static-libgcc)
endmacro()
