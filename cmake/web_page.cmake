# The browser build's program: game/web_main.cpp linked into the page's files, written to
# RIDGELINE_WEB_OUTPUT: ridgeline.html (from web/shell.html), ridgeline.js, ridgeline.wasm and
# ridgeline.data, the packed assets and the two fonts the game draws its texts with.
set(RIDGELINE_WEB_OUTPUT "${PROJECT_BINARY_DIR}/page" CACHE PATH "Folder the page's files are linked into")
set(RIDGELINE_WEB_FONTS /usr/share/fonts/truetype/dejavu CACHE PATH "Folder of DejaVuSans.ttf and DejaVuSans-Bold.ttf")

add_executable(ridgeline ${PROJECT_SOURCE_DIR}/game/web_main.cpp)
target_compile_options(ridgeline PRIVATE ${RIDGELINE_WARNINGS})
target_link_libraries(ridgeline PRIVATE rl_browser rl_scenes rl_runtime rl_app)
set_target_properties(ridgeline PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${RIDGELINE_WEB_OUTPUT})

# The page shell is web/shell.html; Emscripten's plain one stands in where it is missing.
set(RIDGELINE_WEB_SHELL "" CACHE FILEPATH "Page shell (empty: web/shell.html)")
set(_shell ${RIDGELINE_WEB_SHELL})
if(NOT _shell)
  set(_shell ${PROJECT_SOURCE_DIR}/web/shell.html)
endif()
if(NOT EXISTS ${_shell})
  set(_shell ${EMSCRIPTEN_ROOT_PATH}/src/shell_minimal.html)
endif()

set(_packed)
foreach(_font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${RIDGELINE_WEB_FONTS}/${_font})
    message(FATAL_ERROR "${RIDGELINE_WEB_FONTS}/${_font} is missing (Debian: fonts-dejavu-core)")
  endif()
  # At the path the game looks for them on a desktop.
  list(APPEND _packed "SHELL:--preload-file ${RIDGELINE_WEB_FONTS}/${_font}@/usr/share/fonts/truetype/dejavu/${_font}")
endforeach()

target_link_options(ridgeline PRIVATE
  # One option with its value each: CMake would merge repeated words otherwise.
  "SHELL:--shell-file ${_shell}"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  ${_packed}
  # Debian's Emscripten calls an HTML minifier it does not ship (and calls it wrongly).
  -sMINIFY_HTML=0
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=2)
# Relinks when what is packed or the shell changes.
file(GLOB_RECURSE _assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET ridgeline APPEND PROPERTY LINK_DEPENDS ${_shell} ${_assets})
