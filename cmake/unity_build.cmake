# Unity builds: each target's files compile in batches of sixteen, so the headers they share are
# parsed and their templates instantiated once per batch (sixteen take about a quarter less
# time than eight for the same files; the test programs are mostly one batch either way). A
# cold build (CI) takes much less; a one-file change recompiles its whole batch, so developers
# leave it off.
#
# Files in one batch share their anonymous namespaces. A file whose file-local helpers carry a
# neighbour's names compiles on its own: rename the helper, or add the file below (and take a
# file off the list once its clash is gone). scripts/test and CI build through
# scripts/build-batched, which then builds file by file and names the batch, its files and the
# clashing lines; the suite runs on that build, and the run fails.

option(RIDGELINE_UNITY "Compile each target's files in batches (quicker cold builds)" OFF)
set(RIDGELINE_UNITY_BATCH 16 CACHE STRING "Files per batch of a unity build")

set(RIDGELINE_UNITY_ALONE
  engine/audio/sequencer.cpp
  engine/physics/joint2d.cpp
  engine/physics/physics2d.cpp
  engine/physics/rigidbody2d.cpp
  engine/render/text_texture.cpp
  game/catalogue/level_settings.cpp
  game/catalogue/upgrade_settings.cpp
  game/garage/showcase_art.cpp
  game/run/level_backdrop.cpp
  game/soundbank/effects.cpp
  tests/assets/json_read_test.cpp
  tests/catalogue/save_damage_test.cpp
  tests/e2e/garage_flow_test.cpp
  tests/run/ground_art_test.cpp
)

function(ridgeline_unity_build)
  if(NOT RIDGELINE_UNITY)
    return()
  endif()
  _ridgeline_collect_targets(${PROJECT_SOURCE_DIR} all_targets)
  set(ours "")
  foreach(target ${all_targets})
    get_target_property(type ${target} TYPE)
    get_target_property(imported ${target} IMPORTED)
    if(imported OR NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" OR target MATCHES "^headers_")
      continue()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${RIDGELINE_UNITY_BATCH})
    list(APPEND ours ${target})
  endforeach()
  list(TRANSFORM RIDGELINE_UNITY_ALONE PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE alone)
  set_source_files_properties(${alone} TARGET_DIRECTORY ${ours}
                              PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
