# The companion's screens (guide2.exe, built beside dwellkit): the library the shell tests drive
# directly.
add_library(dwellkit_companion STATIC ${CMAKE_SOURCE_DIR}/src/companion/companion.cpp)
target_link_libraries(dwellkit_companion PUBLIC dwellkit_program)

# The shell tests drive its screens; the guide data tests walk them from its first screens; its
# own tests run it.
foreach(test_target test_shell test_guide test_companion)
  dwellkit_test_needs(${test_target} LIBRARIES dwellkit_companion PROGRAMS guide2)
endforeach()
# The companion's tests start the test program as a stand-in for the main program.
dwellkit_test_needs(test_companion SOURCES ${CMAKE_SOURCE_DIR}/tests/shell/stand_in.cpp)
