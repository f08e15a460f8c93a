# Precompiled headers: the standard, fmt and GoogleTest headers nearly every file includes are
# parsed once per build instead of once per file. Two small donor targets compile them, and
# every target of ours reuses the donor that matches it (tests the one with GoogleTest). A
# reused header is only valid where the compile flags and the macros it reads are the same, so
# the donors link exactly the libraries whose definitions those headers read (fmt's,
# GoogleTest's), and GCC's -Winvalid-pch, which CMake adds, would name any file that falls back
# to parsing the headers itself. (-O1 and -O2 share a header: the tools' own files at -O1, see
# test_optimisation.cmake, use the one built for the libraries; the tests' header is built at
# the test programs' own level.)
#
# Only library headers go in: a precompiled header of our own would make every file depend on
# it. CLI11 stays out: it defines objects at namespace scope (its validators), so a donor of it
# spends longer compiling its own empty file than the six programs that include CLI11 spend
# parsing it (such a donor cost about 25 s of a cold build and saved about 12). Each file still
# includes what it uses; the check of every header on its own (header_check.cmake) gets only
# standard headers it reaches anyway.

option(RIDGELINE_PCH "Precompile the standard, fmt and GoogleTest headers" ON)

set(RIDGELINE_PCH_HEADERS
  <algorithm> <array> <cmath> <coroutine> <cstddef> <cstdint> <functional> <map> <memory>
  <optional> <stdexcept> <string> <string_view> <unordered_map> <utility> <vector>
  <fmt/core.h>)
set(RIDGELINE_PCH_TEST_HEADERS ${RIDGELINE_PCH_HEADERS} <gtest/gtest.h>)

function(_ridgeline_pch_donor name)
  set(anchor ${PROJECT_BINARY_DIR}/pch/${name}.cpp)
  file(CONFIGURE OUTPUT ${anchor} CONTENT "// Compiles the precompiled header ${name} only.\n")
  add_library(${name} OBJECT ${anchor})
  target_compile_options(${name} PRIVATE ${RIDGELINE_WARNINGS})
  target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

function(ridgeline_precompile_headers)
  # Made for GCC. Clang (the fuzzing build) refuses a precompiled header built with other
  # options than a file's own, so there every file parses its headers itself.
  if(NOT RIDGELINE_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  _ridgeline_pch_donor(pch_code ${RIDGELINE_PCH_HEADERS})
  target_link_libraries(pch_code PRIVATE fmt::fmt)
  _ridgeline_pch_donor(pch_tests ${RIDGELINE_PCH_TEST_HEADERS})
  target_link_libraries(pch_tests PRIVATE fmt::fmt GTest::gtest)

  _ridgeline_collect_targets(${PROJECT_SOURCE_DIR} all_targets)
  foreach(target ${all_targets})
    get_target_property(type ${target} TYPE)
    get_target_property(imported ${target} IMPORTED)
    get_target_property(off ${target} DISABLE_PRECOMPILE_HEADERS)
    if(imported OR off OR NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    if("GTest::gtest" IN_LIST links)
      target_precompile_headers(${target} REUSE_FROM pch_tests)
    else()
      target_precompile_headers(${target} REUSE_FROM pch_code)
    endif()
  endforeach()
endfunction()
