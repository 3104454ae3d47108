# The WebAssembly build (preset `web`, emscripten's toolchain): the libraries come from the per-machine
# cache that scripts/web/build-libs fills from Debian's source packages; the page, its scripts and
# the preloaded assets go beside soulspire.js in the build folder.

set(SOULSPIRE_WEB_LIBS "$ENV{SOULSPIRE_WEB_LIBS}" CACHE PATH "The wasm library cache (scripts/web/build-libs)")
if(NOT SOULSPIRE_WEB_LIBS OR NOT EXISTS "${SOULSPIRE_WEB_LIBS}/.complete")
  message(FATAL_ERROR "No wasm libraries at \"${SOULSPIRE_WEB_LIBS}\": run scripts/web/build-libs "
                      "(or bash scripts/play --web), which builds them once and sets SOULSPIRE_WEB_LIBS")
endif()

# Our own code needs these beside -O: exceptions carry the readers' parse errors, and timed routines
# that hand over to one another need WebAssembly tail calls.
set(SOULSPIRE_WEB_FLAGS -fexceptions -mtail-call)
add_compile_options(${SOULSPIRE_WEB_FLAGS})
# libc++ 13 has its coroutines under experimental/; clang warns about that, and about GCC-only flags.
add_compile_options(-Wno-unknown-warning-option -Wno-deprecated-experimental-coroutine)

function(soulspire_web_library target file)
  add_library(${target} STATIC IMPORTED)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${SOULSPIRE_WEB_LIBS}/lib/${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${SOULSPIRE_WEB_LIBS}/include;${SOULSPIRE_WEB_LIBS}/include/SDL2")
  foreach(dependency ${ARGN})
    set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_LIBRARIES ${dependency})
  endforeach()
endfunction()

soulspire_web_library(SDL2::SDL2 libSDL2.a)
soulspire_web_library(soulspire_web_freetype libfreetype.a)
soulspire_web_library(SDL2_image::SDL2_image libSDL2_image.a SDL2::SDL2)
soulspire_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a soulspire_web_freetype SDL2::SDL2)
soulspire_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2)
soulspire_web_library(box2d::box2d libbox2d.a)
soulspire_web_library(SQLite::SQLite3 libsqlite3.a)
add_library(Threads::Threads INTERFACE IMPORTED)

# The header-only libraries are the host's Debian packages, seen through a folder of their own so
# that the rest of /usr/include stays out of the wasm compile.
set(SOULSPIRE_WEB_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
foreach(header nlohmann/json.hpp CLI/CLI.hpp)
  get_filename_component(folder ${header} DIRECTORY)
  find_path(found_${folder} ${header} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT found_${folder})
    message(FATAL_ERROR "${header} is missing: run scripts/setup")
  endif()
  file(MAKE_DIRECTORY ${SOULSPIRE_WEB_HOST_HEADERS})
  file(CREATE_LINK "${found_${folder}}/${folder}" "${SOULSPIRE_WEB_HOST_HEADERS}/${folder}" SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json CLI11::CLI11 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${SOULSPIRE_WEB_HOST_HEADERS}")

set(SOULSPIRE_WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)
include_directories(SYSTEM ${SOULSPIRE_WEB_DIR}/compat)

# emcc's JavaScript steps need Debian's acorn, which a node.js from elsewhere does not look for.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=/usr/share/nodejs:/usr/lib/nodejs")

# The page around the game: soulspire.js (no .html from emcc), its .wasm, the preloaded assets in
# soulspire.data, and our own index.html with its script.
function(soulspire_web_program target)
  target_link_options(${target} PRIVATE ${SOULSPIRE_WEB_FLAGS}
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1
    -lidbfs.js -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    # SDL's audio and event code call these JavaScript helpers (named with a "$", so from a file).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${SOULSPIRE_WEB_DIR}/page/sdl_library_funcs.json
    "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','UTF8ToString']"
    --pre-js ${SOULSPIRE_WEB_DIR}/page/store_sync.js
    --preload-file ${CMAKE_SOURCE_DIR}/assets@/assets)
  # The preloaded assets are packed at link time, so a changed asset links again.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" LINK_DEPENDS
    "${SOULSPIRE_WEB_DIR}/page/store_sync.js;${SOULSPIRE_WEB_DIR}/page/sdl_library_funcs.json;${assets}")
  set(page "")
  foreach(file index.html page.js manifest.webmanifest)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${file}
      COMMAND ${CMAKE_COMMAND} -E copy ${SOULSPIRE_WEB_DIR}/page/${file} ${CMAKE_BINARY_DIR}/${file}
      DEPENDS ${SOULSPIRE_WEB_DIR}/page/${file})
    list(APPEND page ${CMAKE_BINARY_DIR}/${file})
  endforeach()
  add_custom_target(soulspire_page ALL DEPENDS ${page})
endfunction()
