# The companion program guide2.exe, staged in the program directory beside dwellkit, and the
# library that holds its screens (the shell tests drive them directly).
file(GLOB DWELLKIT_COMPANION_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/companion/*.cpp)
add_library(dwellkit_companion STATIC ${DWELLKIT_COMPANION_SOURCES})
target_link_libraries(dwellkit_companion PUBLIC dwellkit_program)

add_executable(guide2 ${CMAKE_SOURCE_DIR}/src/apps/guide2_main.cpp)
set_target_properties(guide2 PROPERTIES OUTPUT_NAME guide2 SUFFIX .exe)
target_link_libraries(guide2 PRIVATE dwellkit_companion dwellkit_launcher)
target_link_options(guide2 PRIVATE ${DWELLKIT_PROGRAM_LINK_OPTIONS})

if(TARGET test_shell)
  target_link_libraries(test_shell PRIVATE dwellkit_companion)
  add_dependencies(test_shell guide2)
endif()
# The guide data tests walk the companion's screens from its first screens; its own tests run it.
foreach(test_target test_guide test_companion)
  if(TARGET ${test_target})
    target_link_libraries(${test_target} PRIVATE dwellkit_companion)
    add_dependencies(${test_target} guide2)
  endif()
endforeach()
