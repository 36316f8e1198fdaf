# The daily gift's online time service: JSON from nlohmann-json, and the service's address, a
# build setting written into a generated header. Its query names the service account, so a
# release build sets its own: cmake -DSPUDRUN_ONLINE_TIME_URL=...
if(EMSCRIPTEN)
  # Header-only, so the host's copy serves the browser build, seen through a folder of its own
  # (as glm is) so that no other host header shadows Emscripten's.
  find_path(SPUDRUN_NLOHMANN_ROOT nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
    REQUIRED)
  set(json_stage ${PROJECT_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${json_stage})
  file(CREATE_LINK ${SPUDRUN_NLOHMANN_ROOT}/nlohmann ${json_stage}/nlohmann SYMBOLIC)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${json_stage})
else()
  find_package(nlohmann_json 3.10 REQUIRED)
endif()
set(SPUDRUN_ONLINE_TIME_URL
  "http://api.geonames.org/timezoneJSON?formatted=true&lat=47.01&lng=10.2&username=demo&style=full"
  CACHE STRING "Address of the daily gift's online time service")
if(SPUDRUN_ONLINE_TIME_URL MATCHES "[\"\\\\]")
  message(FATAL_ERROR "SPUDRUN_ONLINE_TIME_URL must not contain quotes or backslashes")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/online_time_settings.h.in
  ${PROJECT_BINARY_DIR}/generated/flow/online_time_settings.h @ONLY)
