# The window presenter: the virtual PC on a CGA monitor in an SDL2 window. The tests link it as a
# library; the programs open it as a module, dwellkit-window.so.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)

set(window_dir ${CMAKE_SOURCE_DIR}/src/presenters/window)
add_library(dwellkit_window STATIC ${window_dir}/cga_monitor.cpp ${window_dir}/sdl_keys.cpp
            ${window_dir}/window.cpp ${window_dir}/window_host.cpp)
target_link_libraries(dwellkit_window PUBLIC dwellkit_platform PkgConfig::SDL2)

dwellkit_add_module(dwellkit-window ${window_dir}/run_window.cpp)
target_link_libraries(dwellkit-window PRIVATE dwellkit_window)

dwellkit_test_needs(test_window LIBRARIES dwellkit_window
                    SOURCES ${window_dir}/run_window.cpp)
dwellkit_test_needs(window_bench LIBRARIES dwellkit_window)
