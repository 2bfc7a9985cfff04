# The browser build (emscripten): SDL2, Bullet and Dear ImGui built for wasm by
# tools/web-libs.sh, the header-only libraries straight from Debian's headers,
# OpenAL and WebGL2 from emscripten itself. Two programs come out: the headless
# runner for node (build/web/skidpad.js) and the page (build/web/page/skidpad.html).
if(NOT SKIDPAD_WEB_PREFIX)
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/tools/web-libs.sh OUTPUT_VARIABLE prefix
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(SKIDPAD_WEB_PREFIX ${prefix} CACHE PATH "Where tools/web-libs.sh put the wasm libraries" FORCE)
endif()
set(prefix ${SKIDPAD_WEB_PREFIX})

# Debian's header-only libraries, linked one by one into an include folder of
# their own (the whole of /usr/include would bring glibc's headers along), and
# the few compatibility headers of the browser toolchain.
set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
foreach(entry nlohmann CLI stb tiny_gltf.h tiny_obj_loader.h)
  file(CREATE_LINK /usr/include/${entry} ${web_include}/${entry} SYMBOLIC)
endforeach()
include_directories(BEFORE SYSTEM ${web_include} ${CMAKE_SOURCE_DIR}/src/platform/web/compat)

# One float behaviour on both builds: no fused multiply-adds; C++ exceptions on.
add_compile_options(-ffp-contract=off -fexceptions)
add_link_options(-fexceptions)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
add_library(Threads::Threads INTERFACE IMPORTED)

add_library(PkgConfig::PLATFORM_DEPS INTERFACE IMPORTED)
target_include_directories(PkgConfig::PLATFORM_DEPS INTERFACE
  ${prefix}/include/SDL2 ${prefix}/include/bullet ${prefix}/imgui ${prefix}/imgui/backends)
target_link_libraries(PkgConfig::PLATFORM_DEPS INTERFACE
  ${prefix}/lib/libBulletDynamics.a ${prefix}/lib/libBulletCollision.a ${prefix}/lib/libLinearMath.a
  ${prefix}/lib/libSDL2.a)
target_link_options(PkgConfig::PLATFORM_DEPS INTERFACE -sUSE_WEBGL2=1 -sFULL_ES3=1 -sMAX_WEBGL_VERSION=2 -lopenal)

add_library(imgui_backends STATIC
  ${prefix}/imgui/imgui.cpp ${prefix}/imgui/imgui_draw.cpp ${prefix}/imgui/imgui_tables.cpp
  ${prefix}/imgui/imgui_widgets.cpp ${prefix}/imgui/backends/imgui_impl_sdl.cpp
  ${prefix}/imgui/backends/imgui_impl_opengl3.cpp)
target_compile_options(imgui_backends PRIVATE -w)
target_link_libraries(imgui_backends PUBLIC PkgConfig::PLATFORM_DEPS)

# libsndfile and process spawning are native only: the browser decodes its WAV
# files through SDL, opens links in a new tab, has no network transport and no
# linker build id.
set(SKIDPAD_PLATFORM_EXCLUDE "/src/platform/(audio/sndfile_decoder|system/process_launcher|net/enet_transport|build/build_id)\\.cpp$")

set(SKIDPAD_WEB_MEMORY -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB)

# Called after the game's targets exist.
function(skidpad_web_targets)
  # The headless runner under node reads the assets and writes its report on
  # the real file system.
  target_link_options(skidpad PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 ${SKIDPAD_WEB_MEMORY})

  # The page: skidpad.html/.js/.wasm and the assets packed in skidpad.data.
  set(web ${CMAKE_SOURCE_DIR}/src/web)
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  add_executable(skidpad_page ${web}/page_main.cpp ${web}/indexed_db_storage.cpp)
  target_link_libraries(skidpad_page PRIVATE skidpad_app)
  set_target_properties(skidpad_page PROPERTIES OUTPUT_NAME skidpad SUFFIX .html
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page LINK_DEPENDS "${web}/shell.html;${web}/prefs_db.js;${asset_files}")
  target_link_options(skidpad_page PRIVATE -sENVIRONMENT=web -sMINIFY_HTML=0
    --shell-file ${web}/shell.html --pre-js ${web}/prefs_db.js --preload-file ${CMAKE_SOURCE_DIR}/assets@/assets
    -sEXPORTED_FUNCTIONS=_main,_skidpad_watch,_skidpad_save_progress -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString
    ${SKIDPAD_WEB_MEMORY})
endfunction()
