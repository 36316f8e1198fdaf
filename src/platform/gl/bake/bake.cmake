# The host tool that bakes the interface font for front ends without FreeType (`make web`).
add_executable(spudrun-font-bake ${CMAKE_CURRENT_LIST_DIR}/font_bake.cpp)
set_target_properties(spudrun-font-bake PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
target_link_libraries(spudrun-font-bake PRIVATE spud_sdl)
