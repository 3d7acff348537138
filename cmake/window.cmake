# The window presenter: the virtual PC on a CGA monitor in an SDL2 window. The tests link it as a
# library; the programs open it as a module (see presenter_modules.cmake).
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)

file(GLOB DWELLKIT_WINDOW_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/presenters/window/*.cpp)
list(FILTER DWELLKIT_WINDOW_SOURCES EXCLUDE REGEX "/run_window\\.cpp$")
add_library(dwellkit_window STATIC ${DWELLKIT_WINDOW_SOURCES})
target_link_libraries(dwellkit_window PUBLIC dwellkit_platform dwellkit_options PkgConfig::SDL2)

if(TARGET test_window)
  target_link_libraries(test_window PRIVATE dwellkit_window)
  target_sources(test_window PRIVATE ${CMAKE_SOURCE_DIR}/src/presenters/window/run_window.cpp)
endif()
if(TARGET window_bench)
  target_link_libraries(window_bench PRIVATE dwellkit_window)
endif()
