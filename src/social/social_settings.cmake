# The store page that the rate button opens and that shares link to: a build setting, written into
# a generated header.
set(SPUDRUN_STORE_PAGE_URL "https://play.google.com/store/apps/details?id=org.spudrun.spudrun"
  CACHE STRING "Store page address: opened by the rate button, linked from shares")

if(NOT SPUDRUN_STORE_PAGE_URL MATCHES "^https?://[^ \"\\\\]+$")
  message(FATAL_ERROR "SPUDRUN_STORE_PAGE_URL must be an http or https address without spaces")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/social_settings.h.in
  ${PROJECT_BINARY_DIR}/generated/social/social_settings.h @ONLY)
