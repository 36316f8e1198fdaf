# The module list is also the layer table: a module's folder may include its own headers and
# those of the modules it lists in DEPS, directly or through theirs. spud_layer(<folder> [NAME
# <name>] [DEPS <targets>...]) records a module without building it (a program, a front end this
# build leaves out); spud_write_layers(<file>) writes the table that scripts/check-layers reads:
# one line per module, its folder and then the folders of the modules it lists.
# A module's or test binary's name: NAME when given, else its folder with "/" as "_".
function(spud_name out folder given)
  if(given)
    set(${out} ${given} PARENT_SCOPE)
  else()
    string(REPLACE "/" "_" name ${folder})
    set(${out} ${name} PARENT_SCOPE)
  endif()
endfunction()

function(spud_layer folder)
  cmake_parse_arguments(ARG "" "NAME;WHEN" "DEPS" ${ARGN})
  spud_name(name ${folder} "${ARG_NAME}")
  get_property(known GLOBAL PROPERTY SPUD_LAYERS)
  if(name IN_LIST known)
    message(FATAL_ERROR "module ${name} (${folder}) is listed twice")
  endif()
  set_property(GLOBAL APPEND PROPERTY SPUD_LAYERS ${name})
  set_property(GLOBAL PROPERTY SPUD_LAYER_FOLDER_${name} ${folder})
  set_property(GLOBAL PROPERTY SPUD_LAYER_DEPS_${name} ${ARG_DEPS})
endfunction()

function(spud_write_layers file)
  get_property(modules GLOBAL PROPERTY SPUD_LAYERS)
  set(table "")
  foreach(name IN LISTS modules)
    get_property(folder GLOBAL PROPERTY SPUD_LAYER_FOLDER_${name})
    get_property(deps GLOBAL PROPERTY SPUD_LAYER_DEPS_${name})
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
  endforeach()
  file(WRITE ${file} "${table}")
endfunction()

# One static library per source folder: every .cpp in the folder is part of it, so adding a file
# needs no CMake edit. spud_module(<folder> [NAME <name>] [DEPS <targets>...] [WHEN <variable>])
# defines spud_<name> (only when the variable is true, with WHEN) and records its layer either way.
function(spud_module folder)
  spud_layer(${ARGV})
  cmake_parse_arguments(ARG "" "NAME;WHEN" "DEPS" ${ARGN})
  if(ARG_WHEN)
    set(wanted ${${ARG_WHEN}})
    if(NOT wanted)
      return()
    endif()
  endif()
  spud_name(name ${folder} "${ARG_NAME}")
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  if(sources)
    add_library(spud_${name} STATIC ${sources})
    target_include_directories(spud_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(spud_${name} PUBLIC ${ARG_DEPS})
    # One precompiled header for every library built with the same flags; the desktop front end
    # adds SDL's macros, so it makes its own.
    if(name STREQUAL "platform" OR "spud_sdl" IN_LIST ARG_DEPS OR name STREQUAL "sdl")
      target_precompile_headers(spud_${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_common.h)
    else()
      target_precompile_headers(spud_${name} REUSE_FROM spud_platform)
    endif()
  else()
    add_library(spud_${name} INTERFACE)
    target_include_directories(spud_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(spud_${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Seconds before ctest stops any one entry, however it is run: the slowest takes about 30 s under
# the sanitizer on a fast machine, so a hung test fails within minutes rather than at CI's limit.
set(SPUD_TEST_TIMEOUT 300)

# One test binary per test folder, run as one ctest entry (many cases per process keeps the
# sanitizer build quick). spud_tests(<folder> DEPS <targets>...) defines test_<name>; with
# SHARDS <n> the binary runs as n entries, each taking every n-th case (GoogleTest's sharding),
# so a slow folder does not hold up the rest of a parallel ctest run.
function(spud_tests folder)
  cmake_parse_arguments(ARG "" "NAME;WRAPPER;SHARDS" "DEPS" ${ARGN})
  spud_name(name ${folder} "${ARG_NAME}")
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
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
