# The terminal presenter (ncurses), with its pictures: braille cells, the terminal's answers and
# the choice of pixel protocol. The pictures build as a library of their own, so that the picture
# tests and benchmarks do not wait on the rest.
pkg_check_modules(CHAFA REQUIRED IMPORTED_TARGET chafa)

set(terminal_dir ${CMAKE_SOURCE_DIR}/src/presenters/terminal)
add_library(dwellkit_terminal_pictures STATIC ${terminal_dir}/braille.cpp
            ${terminal_dir}/picture_pixels.cpp ${terminal_dir}/picture_sixel.cpp
            ${terminal_dir}/terminal_query.cpp)
target_link_libraries(dwellkit_terminal_pictures PUBLIC dwellkit_imaging)

add_library(dwellkit_terminal STATIC
  ${terminal_dir}/cell_style.cpp
  ${terminal_dir}/picture_view.cpp
  ${terminal_dir}/run_terminal.cpp
  ${terminal_dir}/screen_area.cpp
  ${terminal_dir}/short_screen.cpp
  ${terminal_dir}/terminal_host.cpp
  ${terminal_dir}/terminal_restore.cpp
  ${terminal_dir}/terminal_session.cpp)
target_link_libraries(dwellkit_terminal PUBLIC dwellkit_platform dwellkit_terminal_pictures
                      dwellkit_key_decoder PkgConfig::NCURSESW)

# The pixel-protocol encoders and the guess from the environment, the only code that knows
# libchafa: a module beside the programs (dwellkit-pixels.so), opened when a pixel protocol is
# first used; the same as a static library for the tests and benchmarks. The module takes only
# libchafa's headers and opens libchafa (and with it glib) itself when the environment is read.
add_library(dwellkit_pixel_encoder STATIC ${terminal_dir}/pixel_encoder.cpp)
target_link_libraries(dwellkit_pixel_encoder PUBLIC dwellkit_terminal_pictures dwellkit_png
                      PkgConfig::CHAFA ${CMAKE_DL_LIBS})
dwellkit_add_module(dwellkit-pixels ${terminal_dir}/pixel_encoder.cpp
                    ${terminal_dir}/picture_sixel.cpp)
target_include_directories(dwellkit-pixels SYSTEM PRIVATE ${CHAFA_INCLUDE_DIRS})
target_link_libraries(dwellkit-pixels PRIVATE dwellkit_imaging dwellkit_png ${CMAKE_DL_LIBS})

# The picture tool: decodes, encodes and shows picture files in the terminal.
add_executable(dwellkit-pic ${CMAKE_SOURCE_DIR}/src/apps/pic_main.cpp)
target_link_libraries(dwellkit-pic PRIVATE dwellkit_launch dwellkit_program dwellkit_terminal
                      dwellkit_headless dwellkit_png)
target_compile_definitions(dwellkit-pic PRIVATE DWELLKIT_VERSION="${PROJECT_VERSION}")

# The terminal tests drive its pure parts directly and the program in a real pty.
dwellkit_test_needs(test_terminal LIBRARIES dwellkit_terminal)
dwellkit_test_needs(test_pictures LIBRARIES dwellkit_pixel_encoder PROGRAMS dwellkit-pic
                    DEFINITIONS DWELLKIT_PICTURE_TOOL="$<TARGET_FILE:dwellkit-pic>")
dwellkit_test_needs(picture_bench LIBRARIES dwellkit_pixel_encoder)
