# The browser build (Emscripten): engine, game, renderer core and the main
# scene's assembly with the web backend, emitted as crumbleworks.js + .wasm
# + .data (content and font) into the build folder. Beside it, from the same
# libraries, crumbleworks-headless.js: the headless run for node, to check
# that the web build plays the game as the desktop does. Configured by
# scripts/web through Emscripten's toolchain file.

# Exceptions carry the game's errors (a missing font, broken content), as
# WebAssembly's own exceptions: the JavaScript kind makes every call that may
# throw a round trip through the page's script, which slowed the start on
# phones by a fifth. Every browser with WebGL2 has them but Safari 15.0-15.1
# (the page checks). No WebAssembly tail calls (iOS before 18.2 and older
# browsers lack them): routines hand over through the scheduler's resume
# loop instead.
add_compile_options(-fwasm-exceptions)
# The toolchain's libc++ has only <experimental/coroutine>, which it warns is going.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "" FORCE)

# Header-only Debian libraries through a folder of links: the host's
# /usr/include itself would bring glibc's headers into the wasm build.
set(CW_WEB_SHIM ${CMAKE_BINARY_DIR}/shim-include)
file(MAKE_DIRECTORY ${CW_WEB_SHIM})
foreach(lib glm nlohmann stb fast_float)
    if(NOT EXISTS ${CW_WEB_SHIM}/${lib})
        file(CREATE_LINK /usr/include/${lib} ${CW_WEB_SHIM}/${lib} SYMBOLIC)
    endif()
endforeach()
add_library(cw_web_headers INTERFACE)
target_include_directories(cw_web_headers SYSTEM INTERFACE ${CW_WEB_SHIM})
add_library(glm::glm ALIAS cw_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS cw_web_headers)
add_library(fast_float ALIAS cw_web_headers)

add_subdirectory(src/engine)
add_subdirectory(src/game)

# The platform (with the web backend) and the renderer's core: the layers'
# own lists, which know the browser build.
add_subdirectory(src/platform)
add_subdirectory(src/render)

# The main scene's assembly and the headless run, as on the desktop, without
# the desktop's program and its window, screenshot and save transfer modes.
# One library for both programs, so the second costs only a link.
file(GLOB CW_WEB_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/*/*.cpp)
foreach(left_out Main DesktopRun ScreenshotRun SaveTransferRun WebMain WebHeadlessMain)
    list(REMOVE_ITEM CW_WEB_APP_SOURCES ${CMAKE_SOURCE_DIR}/src/app/run/${left_out}.cpp)
endforeach()
add_library(cw_web_app STATIC ${CW_WEB_APP_SOURCES})
target_link_libraries(cw_web_app PUBLIC cw_game cw_engine cw_render_bridge cw_platform)

add_executable(crumbleworks-headless ${CMAKE_SOURCE_DIR}/src/app/run/WebHeadlessMain.cpp)
target_link_libraries(crumbleworks-headless PRIVATE cw_web_app)
target_link_options(crumbleworks-headless PRIVATE
    -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    -sWASM_ASYNC_COMPILATION=0 # node 20 has fetch, which this toolchain would use on a file path
    -sALLOW_MEMORY_GROWTH=1
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
)
set_target_properties(crumbleworks-headless PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

add_executable(crumbleworks ${CMAKE_SOURCE_DIR}/src/app/run/WebMain.cpp)
target_link_libraries(crumbleworks PRIVATE cw_web_app)
# The UI font at the path the game loads it from (engine::DefaultFontPath).
file(STRINGS ${CMAKE_SOURCE_DIR}/src/engine/assets/Font.h CW_FONT_LINE REGEX "DefaultFontPath = \"[^\"]+\"")
string(REGEX REPLACE ".*DefaultFontPath = \"([^\"]+)\".*" "\\1" CW_FONT "${CW_FONT_LINE}")
if(NOT EXISTS "${CW_FONT}")
    message(FATAL_ERROR "The UI font ${CW_FONT} is missing: install the Debian package fonts-quicksand (scripts/setup does)")
endif()
# The font as the page gets it: only the characters the engine bakes
# (engine/assets/Font.cpp: printable ASCII, Latin-1 and FontBakeOptions'
# Extra, read from Font.h), without hinting, which the rasteriser does not
# use. The glyphs and metrics are the font's own; a third of its bytes.
find_program(CW_PYFTSUBSET pyftsubset)
if(NOT CW_PYFTSUBSET)
    message(FATAL_ERROR "pyftsubset is missing: install the Debian package fonttools (scripts/setup does)")
endif()
file(STRINGS ${CMAKE_SOURCE_DIR}/src/engine/assets/Font.h CW_FONT_EXTRA_LINE REGEX "Extra = U\"")
string(REGEX MATCHALL "\\\\u[0-9A-Fa-f]+" CW_FONT_EXTRA "${CW_FONT_EXTRA_LINE}")
list(TRANSFORM CW_FONT_EXTRA REPLACE "\\\\u" "U+")
list(JOIN CW_FONT_EXTRA "," CW_FONT_EXTRA)
get_filename_component(CW_FONT_NAME ${CW_FONT} NAME)
set(CW_WEB_FONT ${CMAKE_BINARY_DIR}/font/${CW_FONT_NAME})
add_custom_command(OUTPUT ${CW_WEB_FONT}
    COMMAND ${CW_PYFTSUBSET} ${CW_FONT} "--unicodes=U+0020-007E,U+00A0-00FF,${CW_FONT_EXTRA}"
            "--layout-features=*" --no-hinting --output-file=${CW_WEB_FONT}
    DEPENDS ${CW_FONT} ${CMAKE_SOURCE_DIR}/src/engine/assets/Font.h
    COMMENT "The UI font with the game's characters only")
add_custom_target(cw_web_font DEPENDS ${CW_WEB_FONT})
add_dependencies(crumbleworks cw_web_font)
target_link_options(crumbleworks PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    # The memory is made by the script, not by the wasm: the packaged files
    # and the data folder go into it (web/pre.js) while the wasm downloads.
    -sIMPORTED_MEMORY=1
    # Function names stay out of the wasm (a quarter of its size): the map of
    # its function numbers to names is build-web/crumbleworks.js.symbols.
    --emit-symbol-map
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=FS
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    # Only what the game reads: the sounds are made at start, the buildings'
    # source descriptions are the content tools' input.
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/sounds"
    "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/building-sources"
    "SHELL:--preload-file ${CW_WEB_FONT}@${CW_FONT}"
)
set_target_properties(crumbleworks PROPERTIES
    SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
    LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js;${CW_WEB_FONT}")
