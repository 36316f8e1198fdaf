# The browser build (`make web`): the same modules, with the desktop's library-bound sources left
# out and the browser's put in, linked into spudrun.js + spudrun.wasm beside the page.
set(SPUDRUN_WEB_SITE ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "Where the page and its files go")
set(SPUDRUN_FONT_BAKE "" CACHE FILEPATH "The host's spudrun-font-bake (make web builds it)")
set(SPUDRUN_ICON_BAKE "" CACHE FILEPATH "The host's spudrun-icon-bake (make web builds it)")
set(SPUDRUN_FORGE_JS ${PROJECT_SOURCE_DIR}/node_modules/node-forge/dist/forge.min.js CACHE FILEPATH
  "node-forge's browser bundle (npm ci brings it)")

# --- Sources the browser serves another way (web/ and persistence/web/, which the modules take in
# the browser build): every source that includes one of the desktop's libraries, unless it keeps
# them behind __EMSCRIPTEN__ itself.
file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp)
foreach(source ${all_sources})
  file(STRINGS ${source} desktop_includes
    REGEX "^#include <(sqlite3\\.h|png\\.h|curl/|nettle/|unicode/|ft2build\\.h|SDL)")
  file(STRINGS ${source} own_guard REGEX "__EMSCRIPTEN__|__has_include")
  if(desktop_includes AND NOT own_guard)
    set_source_files_properties(${source} PROPERTIES HEADER_FILE_ONLY ON)
  endif()
endforeach()

# --- The baked font, embedded in the program's file system
if(NOT SPUDRUN_FONT_BAKE)
  message(FATAL_ERROR "SPUDRUN_FONT_BAKE must name the host's spudrun-font-bake (use make web)")
endif()
set(font_atlas ${PROJECT_BINARY_DIR}/font.atlas)
add_custom_command(OUTPUT ${font_atlas} COMMAND ${SPUDRUN_FONT_BAKE} ${font_atlas}
  DEPENDS ${SPUDRUN_FONT_BAKE} COMMENT "Baking the interface font")
add_custom_target(font_atlas DEPENDS ${font_atlas})

# --- The program (app/web, src/CMakeLists.txt)
add_dependencies(spudrun font_atlas)
target_link_libraries(spudrun PRIVATE spud_scenes spud_web)
set_target_properties(spudrun PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${SPUDRUN_WEB_SITE}
  LINK_DEPENDS ${font_atlas})
target_link_options(spudrun PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFETCH=1 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB -sENVIRONMENT=web -sMINIFY_HTML=0
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,HEAPU8,HEAPF32
  "SHELL:--embed-file ${font_atlas}@/assets/font.atlas")

# --- The page beside it, with the app's icons drawn by the host's tool. make web then writes sw.js
# (page/stamp-site.js), which lists every file of the site.
set(page_dir ${PROJECT_SOURCE_DIR}/src/platform/web/page)
set(page_files ${page_dir}/index.html ${page_dir}/page.js ${page_dir}/page.css
  ${page_dir}/manifest.webmanifest ${page_dir}/sound.worklet.js ${SPUDRUN_FORGE_JS})
set(page_copies)
foreach(file ${page_files})
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${SPUDRUN_WEB_SITE}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${SPUDRUN_WEB_SITE}/${name} DEPENDS ${file})
  list(APPEND page_copies ${SPUDRUN_WEB_SITE}/${name})
endforeach()
if(NOT SPUDRUN_ICON_BAKE)
  message(FATAL_ERROR "SPUDRUN_ICON_BAKE must name the host's spudrun-icon-bake (use make web)")
endif()
set(icon_files)
foreach(name icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png favicon-48.png)
  list(APPEND icon_files ${SPUDRUN_WEB_SITE}/${name})
endforeach()
add_custom_command(OUTPUT ${icon_files} COMMAND ${SPUDRUN_ICON_BAKE} ${SPUDRUN_WEB_SITE}
  DEPENDS ${SPUDRUN_ICON_BAKE} COMMENT "Drawing the app's icons")
add_custom_target(web_page ALL DEPENDS ${page_copies} ${icon_files})
