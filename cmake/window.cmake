# The window presenter: the virtual PC on a CGA monitor in an SDL2 window. The tests link it as a
# library; the programs open it as a module, dwellkit-window.so.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)

file(GLOB DWELLKIT_WINDOW_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/presenters/window/*.cpp)
list(FILTER DWELLKIT_WINDOW_SOURCES EXCLUDE REGEX "/run_window\\.cpp$")
add_library(dwellkit_window STATIC ${DWELLKIT_WINDOW_SOURCES})
target_link_libraries(dwellkit_window PUBLIC dwellkit_platform PkgConfig::SDL2)

dwellkit_add_module(dwellkit-window ${CMAKE_SOURCE_DIR}/src/presenters/window/run_window.cpp)
target_link_libraries(dwellkit-window PRIVATE dwellkit_window)

dwellkit_test_needs(test_window LIBRARIES dwellkit_window
                    SOURCES ${CMAKE_SOURCE_DIR}/src/presenters/window/run_window.cpp)
dwellkit_test_needs(window_bench LIBRARIES dwellkit_window)
