# The terminal presenter (ncurses), with its pictures: braille cells, text read back from the
# frame buffer, the terminal's answers and the choice of pixel protocol. The pictures build as a
# library of their own, so that the linear presenter, the picture tests and the picture tool do
# not wait on the rest.
pkg_check_modules(CHAFA REQUIRED IMPORTED_TARGET chafa)

set(terminal_dir ${CMAKE_SOURCE_DIR}/src/presenters/terminal)
file(GLOB DWELLKIT_TERMINAL_PICTURE_SOURCES CONFIGURE_DEPENDS
     ${terminal_dir}/braille.cpp ${terminal_dir}/terminal_query.cpp ${terminal_dir}/picture_*.cpp)
list(FILTER DWELLKIT_TERMINAL_PICTURE_SOURCES EXCLUDE REGEX "/picture_view\\.cpp$")
add_library(dwellkit_terminal_pictures STATIC ${DWELLKIT_TERMINAL_PICTURE_SOURCES})
target_link_libraries(dwellkit_terminal_pictures PUBLIC dwellkit_imaging)

# What a terminal sends as keys, pure: the linear presenter reads its input with it too.
add_library(dwellkit_key_decoder STATIC ${CMAKE_SOURCE_DIR}/src/presenters/keys/key_decoder.cpp)
target_link_libraries(dwellkit_key_decoder PUBLIC dwellkit_platform)

file(GLOB DWELLKIT_TERMINAL_SOURCES CONFIGURE_DEPENDS ${terminal_dir}/*.cpp)
list(REMOVE_ITEM DWELLKIT_TERMINAL_SOURCES ${DWELLKIT_TERMINAL_PICTURE_SOURCES}
     ${terminal_dir}/pixel_encoder.cpp)
add_library(dwellkit_terminal STATIC ${DWELLKIT_TERMINAL_SOURCES})
target_link_libraries(dwellkit_terminal PUBLIC dwellkit_program dwellkit_terminal_pictures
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
target_link_libraries(dwellkit-pic PRIVATE dwellkit_launch dwellkit_terminal dwellkit_headless dwellkit_png)
target_compile_definitions(dwellkit-pic PRIVATE DWELLKIT_VERSION="${PROJECT_VERSION}")

# The terminal tests drive its pure parts directly and the program in a real pty.
dwellkit_test_needs(test_terminal LIBRARIES dwellkit_terminal)
dwellkit_test_needs(test_keys LIBRARIES dwellkit_key_decoder)
dwellkit_test_needs(test_pictures LIBRARIES dwellkit_pixel_encoder PROGRAMS dwellkit-pic
                    DEFINITIONS DWELLKIT_PICTURE_TOOL="$<TARGET_FILE:dwellkit-pic>")
dwellkit_test_needs(picture_bench LIBRARIES dwellkit_pixel_encoder)
