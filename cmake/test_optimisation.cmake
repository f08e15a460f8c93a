# In an optimised build the test programs' own files compile at -O0, and the tools' and the
# other files under tests/ (the rigs the programs share) at -O1. A file of test cases is call
# sequences and assertions: what GCC spends its time on there is optimising GoogleTest's
# templates and ours, which no test needs fast (a test program's batch takes about a sixth
# less CPU at -O0 than at -O1, and -O1 about a third less than -O2). What they call, the
# libraries, keep the build type's optimisation: the code under test and the code the game
# ships are the same objects. The tools and rigs stay at -O1 because they share the libraries'
# precompiled header, which GCC only takes where __OPTIMIZE__ is defined as it was there.
# A Debug build keeps -O0 everywhere: under the sanitizers -O1 costs more time to compile.
#
# "" keeps the build type's level.

set(RIDGELINE_TEST_OPTIMISATION "-O0" CACHE STRING "Optimisation of the test programs' sources in optimised builds (\"\": the build type's)")
set(RIDGELINE_TOOL_OPTIMISATION "-O1" CACHE STRING "Optimisation of tool and other tests/ sources in optimised builds (\"\": the build type's)")

function(ridgeline_test_optimisation)
  if(NOT CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release|MinSizeRel)$")
    return()
  endif()
  _ridgeline_collect_targets(${PROJECT_SOURCE_DIR} all_targets)
  foreach(target ${all_targets})
    get_target_property(type ${target} TYPE)
    get_target_property(imported ${target} IMPORTED)
    get_target_property(dir ${target} SOURCE_DIR)
    if(imported OR NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    cmake_path(RELATIVE_PATH dir BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
    if(NOT dir MATCHES "^(tests|tools)(/|$)")
      continue()
    endif()
    # The same split as the precompiled headers': GoogleTest's users take the tests' header.
    get_target_property(links ${target} LINK_LIBRARIES)
    if("GTest::gtest" IN_LIST links)
      set(level "${RIDGELINE_TEST_OPTIMISATION}")
    else()
      set(level "${RIDGELINE_TOOL_OPTIMISATION}")
    endif()
    if(level)
      target_compile_options(${target} PRIVATE ${level})
    endif()
  endforeach()
  # The tests' precompiled header is built with the flags of the files that use it.
  if(TARGET pch_tests AND RIDGELINE_TEST_OPTIMISATION)
    target_compile_options(pch_tests PRIVATE ${RIDGELINE_TEST_OPTIMISATION})
  endif()
endfunction()
