# The module list is also the layer table: a module's folder may include its own headers and
# those of the modules it lists in DEPS, directly or through theirs. A module owns its folder and
# its sub-folders, but for those of modules nested in it. spud_module, spud_program and spud_group
# define a module's target and record its layer; spud_layer(<folder> [NAME <name>] [DEPS
# <targets>...]) records one whose target is made by hand; spud_finish_modules(<file>) writes the
# table that scripts/check-layers reads.
# A module's or test binary's name: NAME when given, else its folder with "/" as "_".
function(spud_name out folder given)
  if(given)
    set(${out} ${given} PARENT_SCOPE)
  else()
    string(REPLACE "/" "_" name ${folder})
    set(${out} ${name} PARENT_SCOPE)
  endif()
endfunction()

# What a module list entry is: a library built from its folder (module), a program built from
# its folder (program), a library made of other modules with no sources of its own (group), or a
# folder whose sources CMake lists by hand elsewhere (layer: a tool, a front end's extras).
function(spud_layer folder)
  cmake_parse_arguments(ARG "" "NAME;WHEN;KIND" "DEPS" ${ARGN})
  spud_name(name ${folder} "${ARG_NAME}")
  get_property(known GLOBAL PROPERTY SPUD_LAYERS)
  if(name IN_LIST known)
    message(FATAL_ERROR "module ${name} (${folder}) is listed twice")
  endif()
  if(NOT ARG_KIND)
    set(ARG_KIND layer)
  endif()
  set_property(GLOBAL APPEND PROPERTY SPUD_LAYERS ${name})
  set_property(GLOBAL PROPERTY SPUD_LAYER_FOLDER_${name} ${folder})
  set_property(GLOBAL PROPERTY SPUD_LAYER_DEPS_${name} ${ARG_DEPS})
  set_property(GLOBAL PROPERTY SPUD_LAYER_KIND_${name} ${ARG_KIND})
endfunction()

# The .cpp files under src/<folder>, its sub-folders included. A module's web/ sub-folder holds
# the browser's versions of its sources (web_build.cmake leaves out the desktop's), so it counts
# only in the browser build, unless WITH_WEB. Sub-folders that are modules of their own are taken
# out when every module is known (spud_finish_modules).
function(spud_sources out folder)
  cmake_parse_arguments(ARG "WITH_WEB" "" "" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  if(NOT EMSCRIPTEN AND NOT ARG_WITH_WEB)
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/src/${folder}/(.*/)?web/")
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Drops from `list` the files under the folders of the modules nested in `folder`.
function(spud_without_nested list folder)
  get_property(modules GLOBAL PROPERTY SPUD_LAYERS)
  set(kept ${${list}})
  foreach(other IN LISTS modules)
    get_property(inner GLOBAL PROPERTY SPUD_LAYER_FOLDER_${other})
    string(FIND "${inner}" "${folder}/" at)
    if(at EQUAL 0)
      list(FILTER kept EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/src/${inner}/")
    endif()
  endforeach()
  set(${list} ${kept} PARENT_SCOPE)
endfunction()

# A module's or program's target, or none when WHEN names a variable that is false.
function(spud_wanted out when)
  set(wanted ON)
  if(when)
    set(wanted ${${when}})
  endif()
  if(wanted)
    set(${out} ON PARENT_SCOPE)
  else()
    set(${out} OFF PARENT_SCOPE)
  endif()
endfunction()

# Every header of every module built here, compiled on its own in a file of its own (no
# precompiled header, which would hide what a header forgets to include): one object library per
# module, linked to the module for its include folders and outside libraries.
function(spud_header_checks)
  if(NOT SPUDRUN_HEADER_CHECK OR SPUDRUN_SANITIZE OR EMSCRIPTEN)
    return()
  endif()
  get_property(modules GLOBAL PROPERTY SPUD_LAYERS)
  foreach(name IN LISTS modules)
    get_property(kind GLOBAL PROPERTY SPUD_LAYER_KIND_${name})
    get_property(target GLOBAL PROPERTY SPUD_LAYER_TARGET_${name})
    if(NOT kind STREQUAL "module" OR NOT target OR NOT TARGET ${target})
      continue()
    endif()
    get_property(folder GLOBAL PROPERTY SPUD_LAYER_FOLDER_${name})
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
    list(FILTER headers EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/src/${folder}/(.*/)?web/")
    spud_without_nested(headers ${folder})
    set(units "")
    foreach(header IN LISTS headers)
      file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR}/src ${header})
      set(unit ${PROJECT_BINARY_DIR}/header_check/${path}.cpp)
      set(text "#include \"${path}\"\n")
      if(EXISTS ${unit})
        file(READ ${unit} old)
      else()
        set(old "")
      endif()
      if(NOT old STREQUAL text)
        file(WRITE ${unit} "${text}")
      endif()
      list(APPEND units ${unit})
    endforeach()
    if(units)
      add_library(header_check_${name} OBJECT ${units})
      target_link_libraries(header_check_${name} PRIVATE ${target})
    endif()
  endforeach()
endfunction()

# Once every module is known: takes the sources of nested modules out of the modules around them,
# and writes the table that scripts/check-layers reads to `file`. Its lines: one per module, its
# folder and then the folders of the modules it lists; then one line "built src/..." per source
# that a module or program builds, in this build or in another one (the browser's), and per source
# of any other target under src/.
function(spud_finish_modules file)
  get_property(modules GLOBAL PROPERTY SPUD_LAYERS)
  set(table "# The module list: a module's folder, then the folders of the modules it lists.\n")
  set(built "")
  foreach(name IN LISTS modules)
    get_property(folder GLOBAL PROPERTY SPUD_LAYER_FOLDER_${name})
    get_property(deps GLOBAL PROPERTY SPUD_LAYER_DEPS_${name})
    get_property(kind GLOBAL PROPERTY SPUD_LAYER_KIND_${name})
    set(line ${folder})
    foreach(dep IN LISTS deps)
      if(NOT dep MATCHES "^spud_(.+)$")
        continue()  # a library from outside the project
      endif()
      if(NOT CMAKE_MATCH_1 IN_LIST modules)
        message(FATAL_ERROR "module ${name} lists ${dep}, which is no module")
      endif()
      get_property(dep_folder GLOBAL PROPERTY SPUD_LAYER_FOLDER_${CMAKE_MATCH_1})
      string(APPEND line " ${dep_folder}")
    endforeach()
    string(APPEND table "${line}\n")
    if(kind STREQUAL "module" OR kind STREQUAL "program")
      spud_sources(sources ${folder} WITH_WEB)
      spud_without_nested(sources ${folder})
      list(APPEND built ${sources})
      get_property(target GLOBAL PROPERTY SPUD_LAYER_TARGET_${name})
      if(target AND TARGET ${target})
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY")
          continue()
        endif()
        get_target_property(own ${target} SOURCES)
        spud_without_nested(own ${folder})
        set_property(TARGET ${target} PROPERTY SOURCES ${own})
      endif()
    endif()
  endforeach()
  spud_header_checks()
  # Targets made by hand (a tool, sources added to a module) count with what they list.
  get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR}/src PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(home ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${home} NORMALIZE)
      list(APPEND built ${source})
    endforeach()
  endforeach()
  list(FILTER built INCLUDE REGEX "^${PROJECT_SOURCE_DIR}/src/.*\\.cpp$")
  list(REMOVE_DUPLICATES built)
  list(SORT built)
  string(APPEND table "# The sources some target builds (in this build or the browser's).\n")
  foreach(source IN LISTS built)
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${source})
    string(APPEND table "built ${path}\n")
  endforeach()
  file(WRITE ${file} "${table}")
endfunction()

# One static library per module: every .cpp under its folder is part of it, sub-folders included
# (but for those of modules nested in it), so adding a file or a folder needs no CMake edit.
# spud_module(<folder> [NAME <name>] [DEPS <targets>...] [WHEN <variable>]) defines spud_<name>
# (only when the variable is true, with WHEN) and records its layer either way.
function(spud_module folder)
  spud_layer(${ARGV} KIND module)
  cmake_parse_arguments(ARG "" "NAME;WHEN" "DEPS" ${ARGN})
  spud_wanted(wanted "${ARG_WHEN}")
  if(NOT wanted)
    return()
  endif()
  spud_name(name ${folder} "${ARG_NAME}")
  set_property(GLOBAL PROPERTY SPUD_LAYER_TARGET_${name} spud_${name})
  spud_sources(sources ${folder})
  spud_without_nested(sources ${folder})
  if(sources)
    add_library(spud_${name} STATIC ${sources})
    target_include_directories(spud_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(spud_${name} PUBLIC ${ARG_DEPS})
    # One precompiled header for every library built with the same flags; the desktop front end
    # adds SDL's macros and the games service its libraries', so each makes its own.
    if(name STREQUAL "platform_core" OR "spud_sdl" IN_LIST ARG_DEPS OR name STREQUAL "sdl" OR
       name STREQUAL "server")
      target_precompile_headers(spud_${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_common.h)
    else()
      target_precompile_headers(spud_${name} REUSE_FROM spud_platform_core)
    endif()
  else()
    add_library(spud_${name} INTERFACE)
    target_include_directories(spud_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(spud_${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# A library made of other modules: its folder holds theirs and no sources of its own (a source
# placed there is built by nothing, which the layer check reports).
function(spud_group folder)
  spud_layer(${ARGV} KIND group)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  spud_name(name ${folder} "${ARG_NAME}")
  add_library(spud_${name} INTERFACE)
  target_link_libraries(spud_${name} INTERFACE ${ARG_DEPS})
endfunction()

# A program built from its folder as a module is: spud_program(<folder> PROGRAM <target> [NAME
# <name>] [DEPS <targets>...] [WHEN <variable>]) defines the executable <target>. Front ends'
# programs may share a target name: a build makes one of them.
function(spud_program folder)
  cmake_parse_arguments(ARG "" "NAME;WHEN;PROGRAM" "DEPS" ${ARGN})
  spud_layer(${folder} NAME "${ARG_NAME}" WHEN "${ARG_WHEN}" DEPS ${ARG_DEPS} KIND program)
  spud_wanted(wanted "${ARG_WHEN}")
  if(NOT wanted)
    return()
  endif()
  spud_name(name ${folder} "${ARG_NAME}")
  set_property(GLOBAL PROPERTY SPUD_LAYER_TARGET_${name} ${ARG_PROGRAM})
  spud_sources(sources ${folder})
  spud_without_nested(sources ${folder})
  add_executable(${ARG_PROGRAM} ${sources})
  target_link_libraries(${ARG_PROGRAM} PRIVATE ${ARG_DEPS})
endfunction()

# Seconds before ctest stops any one entry, however it is run: the slowest takes about 30 s under
# the sanitizer on a fast machine, so a hung test fails within minutes rather than at CI's limit.
set(SPUD_TEST_TIMEOUT 300)

# One test binary per test folder, sub-folders included (but for those with a binary of their
# own, which are declared first), run as one ctest entry (many cases per process keeps the
# sanitizer build quick). spud_tests(<folder> DEPS <targets>...) defines test_<name>; with
# SHARDS <n> the binary runs as n entries, each taking every n-th case (GoogleTest's sharding),
# so a slow folder does not hold up the rest of a parallel ctest run.
function(spud_tests folder)
  cmake_parse_arguments(ARG "" "NAME;WRAPPER;SHARDS" "DEPS" ${ARGN})
  spud_name(name ${folder} "${ARG_NAME}")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  get_property(known GLOBAL PROPERTY SPUD_TEST_FOLDERS)
  foreach(other IN LISTS known)
    string(FIND "${folder}/" "${other}/" at)
    if(at EQUAL 0)
      message(FATAL_ERROR "tests/${folder} lies in tests/${other}: declare the inner folder first")
    endif()
    string(FIND "${other}" "${folder}/" at)
    if(at EQUAL 0)
      list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/tests/${other}/")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY SPUD_TEST_FOLDERS ${folder})
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/cmake)
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  if("spud_sdl" IN_LIST ARG_DEPS)
    target_precompile_headers(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_tests.h)
  else()
    target_precompile_headers(test_${name} REUSE_FROM spud_test_pch)
  endif()
  set(environment "SPUDRUN_SOURCE_DIR=${PROJECT_SOURCE_DIR};SPUDRUN_BINARY_DIR=${PROJECT_BINARY_DIR}")
  if(NOT ARG_SHARDS)
    add_test(NAME ${name} COMMAND ${ARG_WRAPPER} $<TARGET_FILE:test_${name}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT ${SPUD_TEST_TIMEOUT})
    return()
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}_${shard} COMMAND ${ARG_WRAPPER} $<TARGET_FILE:test_${name}>)
    set_tests_properties(${name}_${shard} PROPERTIES TIMEOUT ${SPUD_TEST_TIMEOUT} ENVIRONMENT
      "${environment};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()

# The precompiled header that the test binaries without the desktop front end share.
function(spud_test_pch)
  add_library(spud_test_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_anchor.cpp)
  target_include_directories(spud_test_pch PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/cmake)
  target_link_libraries(spud_test_pch PRIVATE spud_headless GTest::gtest)
  target_precompile_headers(spud_test_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_tests.h)
endfunction()

# The include check over src/ against the layer table, and the check's own test: over a small
# tree with planted faults (and a table of its own, so the module list can change) it must report
# exactly the expected lines.
function(spud_layer_tests)
  set(check ${PROJECT_SOURCE_DIR}/scripts/check-layers)
  add_test(NAME layers COMMAND ${check} ${PROJECT_BINARY_DIR}/layers.txt ${PROJECT_SOURCE_DIR})
  set(planted ${PROJECT_SOURCE_DIR}/tests/layers/planted)
  add_test(NAME layers_planted
    COMMAND ${check} ${planted}/layers.txt ${planted} ${planted}/expected.txt)
  set_tests_properties(layers layers_planted PROPERTIES TIMEOUT ${SPUD_TEST_TIMEOUT})
endfunction()

# The check that docs/components.md has a row for every behaviour, and its own test over a tree
# with a behaviour missing from its planted page.
function(spud_component_tests)
  set(check ${PROJECT_SOURCE_DIR}/scripts/check-components)
  add_test(NAME components COMMAND ${check} ${PROJECT_SOURCE_DIR}
    ${PROJECT_SOURCE_DIR}/docs/components.md)
  set(planted ${PROJECT_SOURCE_DIR}/tests/components/planted)
  add_test(NAME components_planted
    COMMAND ${check} ${planted} ${planted}/components.md ${planted}/expected.txt)
  set_tests_properties(components components_planted PROPERTIES TIMEOUT ${SPUD_TEST_TIMEOUT})
endfunction()
