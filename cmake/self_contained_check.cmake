# Run after the self-contained release binary links (cmake/self_contained.cmake):
#   cmake -DBINARY=FILE -DNM=nm -DREADELF=readelf -P self_contained_check.cmake
# Fails the build when the binary
#  - exports a symbol: its static C++ runtime would then stand in for the shared one of a
#    library opened later (OpenAL, SDL's plugins), two copies' state mixed in one process;
#  - needs a shared library at exec beyond the C library, the maths library, the loader and
#    SQLite: something meant to be built in is linked shared (a cached library path, a
#    dependency that brought its own).
foreach(var BINARY NM READELF)
  if(NOT ${var})
    message(FATAL_ERROR "self_contained_check: ${var} is not set")
  endif()
endforeach()

execute_process(COMMAND ${NM} -D --defined-only "${BINARY}"
                OUTPUT_VARIABLE exported RESULT_VARIABLE failed ERROR_QUIET)
if(failed)
  message(FATAL_ERROR "self_contained_check: ${NM} cannot read ${BINARY}")
endif()
string(STRIP "${exported}" exported)
if(NOT exported STREQUAL "")
  message(FATAL_ERROR "${BINARY} exports symbols; a library opened later could bind to the "
                      "binary's own C++ runtime instead of its own:\n${exported}")
endif()

execute_process(COMMAND ${READELF} -d "${BINARY}"
                OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed ERROR_QUIET)
if(failed)
  message(FATAL_ERROR "self_contained_check: ${READELF} cannot read ${BINARY}")
endif()
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed "${dynamic}")
set(unexpected "")
foreach(entry ${needed})
  string(REGEX REPLACE "Shared library: \\[([^]]+)\\]" "\\1" library "${entry}")
  if(NOT library MATCHES "^(libc\\.so|libm\\.so|ld-linux[-a-z0-9_]*\\.so|libsqlite3\\.so)")
    list(APPEND unexpected ${library})
  endif()
endforeach()
if(unexpected)
  list(JOIN unexpected ", " unexpected)
  message(FATAL_ERROR "${BINARY} needs ${unexpected} at exec; the self-contained release "
                      "build carries those itself (cmake/self_contained.cmake)")
endif()
