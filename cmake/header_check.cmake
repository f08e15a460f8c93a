# Every header of an rl_* library must compile on its own, included first in an otherwise
# empty file (and twice, so a missing include guard shows too). For each library this makes
# an object library `headers_<library>` of one generated file per header, linked to the
# library for its include paths and dependencies; the default build compiles them, so a
# header that leans on what its includer happened to include first fails the build.
#
# The files compile without optimisation or debug information: only parsing is checked. Under
# GCC each also gets the largest of a few precompiled sets of standard headers that it reaches
# anyway (header_check_compile picks it), which takes most of the parsing off every check
# without letting a header lean on a standard header it does not include.

option(RIDGELINE_HEADER_CHECK "Compile every library header on its own" ON)

function(_ridgeline_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child ${children})
    _ridgeline_collect_targets(${child} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The precompiled donors, smallest first: each a set of standard headers most of our headers
# reach (counted over the headers, through their own includes).
set(RIDGELINE_HEADER_CHECK_DONORS
  "cstdint type_traits string_view string"
  "cstdint type_traits string_view string vector memory stdexcept ostream tuple"
  "cstdint type_traits string_view string vector memory stdexcept ostream tuple array unordered_map functional"
  "cstdint type_traits string_view string vector memory stdexcept ostream tuple array unordered_map functional coroutine cmath algorithm")

# Makes the donor targets and the file header_check_compile reads: the compiler, then per donor
# the header to include and every file that donor parses (as the preprocessor names them, so
# they compare with a check's own list). Returns the launcher to use, or "" without donors.
function(_ridgeline_header_check_donors out)
  set(${out} "" PARENT_SCOPE)
  # RIDGELINE_PCH is declared later (precompiled_headers.cmake) and ON unless turned off.
  if((DEFINED RIDGELINE_PCH AND NOT RIDGELINE_PCH) OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  set(dir ${PROJECT_BINARY_DIR}/header_check)
  set(list "${CMAKE_CXX_COMPILER}\n")
  set(index 0)
  foreach(donor ${RIDGELINE_HEADER_CHECK_DONORS})
    string(REPLACE " " ";" headers "${donor}")
    list(TRANSFORM headers REPLACE "(.+)" "<\\1>")
    set(donor ${headers})
    set(name headers_pch_${index})
    set(probe ${dir}/${name}.h)
    list(TRANSFORM headers PREPEND "#include ")
    list(JOIN headers "\n" text)
    file(CONFIGURE OUTPUT ${probe} CONTENT "${text}\n" @ONLY)
    execute_process(
      COMMAND ${CMAKE_CXX_COMPILER} ${CMAKE_CXX20_STANDARD_COMPILE_OPTION} -x c++ -M ${probe}
      OUTPUT_VARIABLE deps RESULT_VARIABLE failed ERROR_QUIET)
    if(failed)
      return()
    endif()
    string(REGEX REPLACE "\\\\\n" " " deps "${deps}")
    string(REGEX REPLACE "[ \n]+" ";" deps "${deps}")
    list(FILTER deps EXCLUDE REGEX ":$|^$")
    list(REMOVE_ITEM deps ${probe})
    list(JOIN deps " " deps)

    set(anchor ${dir}/${name}.cpp)
    file(CONFIGURE OUTPUT ${anchor} CONTENT "// Compiles a precompiled header of the header check.\n")
    add_library(${name} OBJECT ${anchor})
    target_compile_options(${name} PRIVATE ${RIDGELINE_WARNINGS} -O0 -g0)
    target_precompile_headers(${name} PRIVATE ${donor})
    list(APPEND donor_files ${PROJECT_BINARY_DIR}/CMakeFiles/${name}.dir/cmake_pch.hxx.gch)
    string(APPEND list "${PROJECT_BINARY_DIR}/CMakeFiles/${name}.dir/cmake_pch.hxx ${deps}\n")
    math(EXPR index "${index} + 1")
  endforeach()
  file(CONFIGURE OUTPUT ${dir}/donors.txt CONTENT "${list}" @ONLY)
  set(RIDGELINE_HEADER_CHECK_DONOR_FILES ${donor_files} PARENT_SCOPE)
  set(${out} bash ${PROJECT_SOURCE_DIR}/cmake/header_check_compile ${dir}/donors.txt
      ${CMAKE_CXX_COMPILER_LAUNCHER} PARENT_SCOPE)
endfunction()

function(ridgeline_check_headers)
  if(NOT RIDGELINE_HEADER_CHECK)
    return()
  endif()
  _ridgeline_header_check_donors(launcher)
  _ridgeline_collect_targets(${PROJECT_SOURCE_DIR} all_targets)
  foreach(target ${all_targets})
    get_target_property(type ${target} TYPE)
    if(NOT target MATCHES "^rl_" OR NOT type STREQUAL "STATIC_LIBRARY")
      continue()
    endif()
    # The headers beside the library's sources (a library may take sources from two folders).
    get_target_property(target_dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(dirs "")
    foreach(source ${sources})
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${target_dir} NORMALIZE)
      cmake_path(GET source PARENT_PATH source_dir)
      list(APPEND dirs ${source_dir})
    endforeach()
    list(REMOVE_DUPLICATES dirs)
    set(checks "")
    foreach(dir ${dirs})
      file(GLOB headers ${dir}/*.h)
      foreach(header ${headers})
        cmake_path(RELATIVE_PATH header BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE include)
        string(REPLACE "/" "__" stem ${include})
        set(check ${PROJECT_BINARY_DIR}/header_check/${target}/${stem}.cpp)
        file(CONFIGURE OUTPUT ${check}
             CONTENT "#include \"${include}\"\n#include \"${include}\"\n" @ONLY)
        list(APPEND checks ${check})
      endforeach()
    endforeach()
    if(NOT checks)
      continue()
    endif()
    add_library(headers_${target} OBJECT ${checks})
    target_link_libraries(headers_${target} PRIVATE ${target})
    target_compile_options(headers_${target} PRIVATE ${RIDGELINE_WARNINGS} -O0 -g0)
    set_target_properties(headers_${target} PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
    if(launcher)
      set_target_properties(headers_${target} PROPERTIES CXX_COMPILER_LAUNCHER "${launcher}")
      # The launcher names the donors itself: a check must wait for them, and compile again
      # when one changes.
      set_source_files_properties(${checks} PROPERTIES OBJECT_DEPENDS "${RIDGELINE_HEADER_CHECK_DONOR_FILES}")
    endif()
  endforeach()
endfunction()
