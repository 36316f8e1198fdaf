# The progress store's pass phrase, DES key and initialisation vector: build settings, written into
# a generated header. Entries written under one set of values are found only under the same set.
set(SPUDRUN_STORE_PASSPHRASE "k7d2q9m4x1p8s3" CACHE STRING
  "Progress store pass phrase: 14 lower-case letters and digits")
set(SPUDRUN_STORE_KEY "5a1f3c9e7b2d4086" CACHE STRING "Progress store DES key: 16 hex digits")
set(SPUDRUN_STORE_IV "c3e1a7f5092b6d48" CACHE STRING
  "Progress store initialisation vector: 16 hex digits")

string(LENGTH "${SPUDRUN_STORE_PASSPHRASE}" passphrase_length)
if(NOT SPUDRUN_STORE_PASSPHRASE MATCHES "^[a-z0-9]+$" OR NOT passphrase_length EQUAL 14)
  message(FATAL_ERROR "SPUDRUN_STORE_PASSPHRASE must be 14 lower-case letters and digits")
endif()
foreach(var SPUDRUN_STORE_KEY SPUDRUN_STORE_IV)
  string(LENGTH "${${var}}" hex_length)
  if(NOT ${var} MATCHES "^[0-9a-fA-F]+$" OR NOT hex_length EQUAL 16)
    message(FATAL_ERROR "${var} must be 16 hex digits (8 bytes)")
  endif()
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/store_settings.h.in
  ${PROJECT_BINARY_DIR}/generated/persistence/store_settings.h @ONLY)
