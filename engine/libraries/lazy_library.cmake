# ridgeline_lazy_library(NAME IMPORTED SONAME [DEPS targets...]): a target that stands for the
# shared library IMPORTED (an imported target of find_package) and opens it, by its SONAME, on
# the first call into it rather than at exec.
#
# Each function the library exports gets a stub of our own under its name (its list is read
# from the library with nm when the build is configured): a jump through a table that is
# empty until the first call of any of them opens the library and fills the table
# (lazy_enter.S, lazy_library.cpp). Calls go on to the library's own functions with their
# arguments untouched, so the headers, the code and the behaviour are those of the library;
# only its loading moves. A library that cannot be opened then is reported with its name and
# the process ends, as the loader would have refused to start it.
#
# Only x86-64 Linux (the stubs are its assembly); elsewhere, and with
# RIDGELINE_LAZY_LIBRARIES=OFF, NAME simply links IMPORTED.
option(RIDGELINE_LAZY_LIBRARIES "Open SDL, OpenAL and SQLite on first use, not at exec (x86-64 Linux)" ON)
set(_ridgeline_lazy_supported OFF)
if(RIDGELINE_LAZY_LIBRARIES AND NOT RIDGELINE_WEB AND CMAKE_SYSTEM_NAME STREQUAL "Linux"
   AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$" AND CMAKE_NM)
  set(_ridgeline_lazy_supported ON)
  enable_language(ASM)
endif()

# The file IMPORTED links, whatever configuration it was imported for.
function(_ridgeline_imported_file imported out)
  set(file "")
  foreach(property IMPORTED_LOCATION IMPORTED_LOCATION_RELEASE IMPORTED_LOCATION_RELWITHDEBINFO
                   IMPORTED_LOCATION_NONE IMPORTED_LOCATION_DEBUG)
    get_target_property(file ${imported} ${property})
    if(file)
      break()
    endif()
  endforeach()
  if(NOT file)
    # Modules that hand over a plain path (FindOpenAL) keep it in the link interface.
    get_target_property(file ${imported} INTERFACE_LINK_LIBRARIES)
  endif()
  set(${out} "${file}" PARENT_SCOPE)
endfunction()

function(ridgeline_lazy_library name imported soname)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  if(NOT _ridgeline_lazy_supported)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${imported} ${ARG_DEPS})
    return()
  endif()

  _ridgeline_imported_file(${imported} file)
  get_filename_component(real "${file}" REALPATH)
  get_filename_component(real_name "${real}" NAME)
  string(FIND "${real_name}" "${soname}" at)
  if(NOT EXISTS "${real}" OR NOT at EQUAL 0)
    message(FATAL_ERROR "${name}: ${imported} is ${file}, which is not the ${soname} the stubs would open")
  endif()
  execute_process(COMMAND ${CMAKE_NM} -D --defined-only "${real}"
                  OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${name}: ${CMAKE_NM} cannot list the functions of ${real}")
  endif()
  # "0000000000012340 T SDL_Init": the code (T) and weak (W) symbols, by name.
  string(REGEX MATCHALL "[0-9a-fA-F]+ [TWi] [A-Za-z_][A-Za-z0-9_]*" entries "${listing}")
  set(functions "")
  foreach(entry ${entries})
    string(REGEX REPLACE ".* " "" function "${entry}")
    if(NOT function MATCHES "^_")
      list(APPEND functions ${function})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES functions)
  list(LENGTH functions count)
  if(count EQUAL 0)
    message(FATAL_ERROR "${name}: no functions found in ${real}")
  endif()

  string(MAKE_C_IDENTIFIER "${name}" id)
  set(stubs "")
  set(names "")
  set(index 0)
  foreach(function ${functions})
    string(APPEND stubs
      "\t.globl ${function}\n\t.type ${function}, @function\n${function}:\n"
      "\tmovq rl_lazy_slots_${id}+${index}*8(%rip), %r11\n\ttestq %r11, %r11\n"
      "\tjz 1f\n\tjmp *%r11\n1:\tmovl $${index}, %r11d\n\tjmp .Lopen_${id}\n"
      "\t.size ${function}, .-${function}\n")
    string(APPEND names "  \"${function}\",\n")
    math(EXPR index "${index} + 1")
  endforeach()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name})
  file(CONFIGURE OUTPUT ${dir}/stubs.S CONTENT
"/* Generated from ${real} by engine/libraries/lazy_library.cmake. */
\t.text
${stubs}
.Lopen_${id}:
\tleaq rl_lazy_library_${id}(%rip), %r10
\tjmp rl_lazy_enter
\t.section .note.GNU-stack,\"\",@progbits
" @ONLY)
  file(CONFIGURE OUTPUT ${dir}/table.cpp CONTENT
"// Generated from ${real} by engine/libraries/lazy_library.cmake.
#include \"engine/libraries/lazy_library.h\"

namespace {
const char* const kFunctions[] = {
${names}};
}  // namespace

extern \"C\" {
void* rl_lazy_slots_${id}[${count}] = {};
rl::LazyLibrary rl_lazy_library_${id}{\"${soname}\", kFunctions, rl_lazy_slots_${id}, ${count}};
}
" @ONLY)
  add_library(${name} STATIC ${dir}/stubs.S ${dir}/table.cpp)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  # The library's headers as the imported target gives them: system headers, not ours.
  get_target_property(includes ${imported} INTERFACE_INCLUDE_DIRECTORIES)
  if(includes)
    target_include_directories(${name} SYSTEM PUBLIC ${includes})
  endif()
  foreach(property INTERFACE_COMPILE_DEFINITIONS INTERFACE_COMPILE_OPTIONS)
    get_target_property(value ${imported} ${property})
    if(value)
      set_property(TARGET ${name} APPEND PROPERTY ${property} ${value})
    endif()
  endforeach()
  target_link_libraries(${name} PUBLIC rl_lazy_library ${ARG_DEPS})
  # Its one C++ file includes none of the headers the shared precompiled ones hold.
  set_target_properties(${name} PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
endfunction()

if(_ridgeline_lazy_supported)
  add_library(rl_lazy_library STATIC ${CMAKE_CURRENT_LIST_DIR}/lazy_library.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/lazy_enter.S)
  target_include_directories(rl_lazy_library PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(rl_lazy_library PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${RIDGELINE_WARNINGS}>)
  target_link_libraries(rl_lazy_library PUBLIC ${CMAKE_DL_LIBS})
  set_target_properties(rl_lazy_library PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
endif()
