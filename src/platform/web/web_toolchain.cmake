# The browser build's outside libraries. glm is header-only, so the host's copy serves; it is
# seen through a folder of its own, so no other host header can shadow Emscripten's.
find_path(SPUDRUN_GLM_ROOT glm/glm.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(glm_stage ${PROJECT_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${glm_stage})
file(CREATE_LINK ${SPUDRUN_GLM_ROOT}/glm ${glm_stage}/glm SYMBOLIC)
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${glm_stage})

# Emscripten's clang: its coroutines are still the experimental ones (routine.h serves both), and
# it reports members that only some front ends use.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-unused-private-field)
