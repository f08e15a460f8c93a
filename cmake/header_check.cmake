# Every header of an rl_* library must compile on its own, included first in an otherwise
# empty file (and twice, so a missing include guard shows too). For each library this makes
# an object library `headers_<library>` of one generated file per header, linked to the
# library for its include paths and dependencies; the default build compiles them, so a
# header that leans on what its includer happened to include first fails the build.
#
# The files compile without optimisation or debug information: only parsing is checked.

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

function(ridgeline_check_headers)
  if(NOT RIDGELINE_HEADER_CHECK)
    return()
  endif()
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
  endforeach()
endfunction()
