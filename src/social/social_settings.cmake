# The store page that the rate button opens and that shares link to: a build setting, written into
# a generated header.
set(SPUDRUN_STORE_PAGE_URL "https://play.google.com/store/apps/details?id=org.spudrun.spudrun"
  CACHE STRING "Store page address: opened by the rate button, linked from shares")

if(NOT SPUDRUN_STORE_PAGE_URL MATCHES "^https?://[^ \"\\\\]+$")
  message(FATAL_ERROR "SPUDRUN_STORE_PAGE_URL must be an http or https address without spaces")
endif()

# The web game a race link opens: `make serve-web`'s address unless the build says otherwise
# (the Makefile passes its WEB_GAME_URL, which follows WEB_HOST and WEB_PORT).
set(SPUDRUN_WEB_GAME_URL "http://127.0.0.1:8080/"
  CACHE STRING "The web game's address: race links in shares open it")

if(NOT SPUDRUN_WEB_GAME_URL MATCHES "^https?://[^ \"\\\\#]+$")
  message(FATAL_ERROR "SPUDRUN_WEB_GAME_URL must be an http or https address without spaces or '#'")
endif()

# The games service the game sends its runs to and reads the world board from; empty: offline.
set(SPUDRUN_SERVER_URL "http://127.0.0.1:8090"
  CACHE STRING "Games service address (runs, the world board, the daily gift's time); empty: offline")
if(NOT SPUDRUN_SERVER_URL STREQUAL "" AND NOT SPUDRUN_SERVER_URL MATCHES "^https?://[^ \"\\\\]+$")
  message(FATAL_ERROR "SPUDRUN_SERVER_URL must be empty or an http or https address without spaces")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/social_settings.h.in
  ${PROJECT_BINARY_DIR}/generated/social/social_settings.h @ONLY)
