# The tests' and the developer tools' own files compile at -O1 in an optimised build: GCC takes
# about a third less time over a file of test cases at -O1 than at -O2, and what those files do
# is call into the libraries, which keep the build type's optimisation (the code under test and
# the code the game ships are the same objects). A Debug build keeps -O0 everywhere: under the
# sanitizers -O1 costs more time to compile, not less.
#
# RIDGELINE_TEST_OPTIMISATION="" keeps the build type's level for them as well.

set(RIDGELINE_TEST_OPTIMISATION "-O1" CACHE STRING "Optimisation of test and tool sources in optimised builds (\"\": the build type's)")

function(ridgeline_test_optimisation)
  if(NOT RIDGELINE_TEST_OPTIMISATION OR NOT CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release|MinSizeRel)$")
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
    if(dir MATCHES "^(tests|tools)(/|$)")
      target_compile_options(${target} PRIVATE ${RIDGELINE_TEST_OPTIMISATION})
    endif()
  endforeach()
  # The tests' precompiled header is built with the flags of the files that use it.
  if(TARGET pch_tests)
    target_compile_options(pch_tests PRIVATE ${RIDGELINE_TEST_OPTIMISATION})
  endif()
endfunction()
