# The window presenter: the virtual PC on a CGA monitor in an SDL2 window.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)

file(GLOB DWELLKIT_WINDOW_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/presenters/window/*.cpp)
add_library(dwellkit_window STATIC ${DWELLKIT_WINDOW_SOURCES})
target_link_libraries(dwellkit_window PUBLIC dwellkit_program dwellkit_options PkgConfig::SDL2)

target_link_libraries(dwellkit PRIVATE dwellkit_window)

if(TARGET test_window)
  target_link_libraries(test_window PRIVATE dwellkit_window)
endif()
if(TARGET window_bench)
  target_link_libraries(window_bench PRIVATE dwellkit_window)
endif()
