# Pictures: the PNG and CGA imaging library, the picture tool, libchafa for pictures in the
# terminal, and what the picture tests and benchmarks link.
find_package(PNG REQUIRED)
pkg_check_modules(CHAFA REQUIRED IMPORTED_TARGET chafa)

# The CGA renderings and colours need no file format; libpng is linked only by what reads or
# writes PNG files. The program's headless screen dumps take libpng's functions from a module
# beside the program (dwellkit-png.so), opened when the first picture is written; a program or
# test that links dwellkit_png_linked has them in itself.
add_library(dwellkit_imaging STATIC ${CMAKE_SOURCE_DIR}/src/imaging/cga_picture.cpp
                                    ${CMAKE_SOURCE_DIR}/src/imaging/png_loader.cpp)
target_link_libraries(dwellkit_imaging PUBLIC dwellkit_platform ${CMAKE_DL_LIBS})
add_library(dwellkit_png STATIC ${CMAKE_SOURCE_DIR}/src/imaging/png_image.cpp)
target_link_libraries(dwellkit_png PUBLIC dwellkit_imaging PNG::PNG)
add_library(dwellkit_png_linked OBJECT ${CMAKE_SOURCE_DIR}/src/imaging/png_entry.cpp)
target_link_libraries(dwellkit_png_linked PUBLIC dwellkit_png)
add_library(dwellkit-png MODULE ${CMAKE_SOURCE_DIR}/src/imaging/png_image.cpp
                                ${CMAKE_SOURCE_DIR}/src/imaging/png_entry.cpp)
set_target_properties(dwellkit-png PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${DWELLKIT_RUN_DIR})
target_link_libraries(dwellkit-png PRIVATE PNG::PNG)

# Headless runs dump graphics screens as PNGs.
target_link_libraries(dwellkit_headless PUBLIC dwellkit_imaging)
add_dependencies(dwellkit_headless dwellkit-png)

# Pictures in the terminal (braille cells, text read back, the terminal's answers, the choice of
# pixel protocol) build as a library of their own inside the terminal presenter, so the picture
# tests and the tool do not wait on the rest of it.
file(GLOB DWELLKIT_TERMINAL_PICTURE_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/presenters/terminal/braille.cpp
     ${CMAKE_SOURCE_DIR}/src/presenters/terminal/terminal_query.cpp
     ${CMAKE_SOURCE_DIR}/src/presenters/terminal/picture_*.cpp)
list(FILTER DWELLKIT_TERMINAL_PICTURE_SOURCES EXCLUDE REGEX "/picture_view\\.cpp$")
set(DWELLKIT_PIXEL_ENCODER_SOURCE ${CMAKE_SOURCE_DIR}/src/presenters/terminal/pixel_encoder.cpp)
get_target_property(terminal_sources dwellkit_terminal SOURCES)
list(REMOVE_ITEM terminal_sources ${DWELLKIT_TERMINAL_PICTURE_SOURCES} ${DWELLKIT_PIXEL_ENCODER_SOURCE})
set_property(TARGET dwellkit_terminal PROPERTY SOURCES ${terminal_sources})
add_library(dwellkit_terminal_pictures STATIC ${DWELLKIT_TERMINAL_PICTURE_SOURCES})
target_link_libraries(dwellkit_terminal_pictures PUBLIC dwellkit_imaging dwellkit_options
                      ${CMAKE_DL_LIBS})
target_link_libraries(dwellkit_terminal PUBLIC dwellkit_terminal_pictures)

# The pixel-protocol encoders, the only code that needs libchafa (and glib): a module beside the
# programs, opened when a pixel protocol is first used. Its own copies of the imaging code are
# built position-independent into it. The same encoders as a static library for the tests and
# benchmarks.
add_library(dwellkit-pixels MODULE ${DWELLKIT_PIXEL_ENCODER_SOURCE}
            ${CMAKE_SOURCE_DIR}/src/imaging/cga_picture.cpp
            ${CMAKE_SOURCE_DIR}/src/imaging/png_image.cpp)
set_target_properties(dwellkit-pixels PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${DWELLKIT_RUN_DIR})
target_link_libraries(dwellkit-pixels PRIVATE PkgConfig::CHAFA PNG::PNG)
add_dependencies(dwellkit_terminal dwellkit-pixels)
add_library(dwellkit_pixel_encoder STATIC ${DWELLKIT_PIXEL_ENCODER_SOURCE})
target_link_libraries(dwellkit_pixel_encoder PUBLIC dwellkit_terminal_pictures dwellkit_png
                      PkgConfig::CHAFA)

add_executable(dwellkit-pic ${CMAKE_SOURCE_DIR}/src/apps/pic_main.cpp)
target_link_libraries(dwellkit-pic PRIVATE dwellkit_terminal dwellkit_headless dwellkit_png)

if(TARGET test_pictures)
  target_link_libraries(test_pictures PRIVATE dwellkit_pixel_encoder dwellkit_png_linked)
  add_dependencies(test_pictures dwellkit-pic)
  target_compile_definitions(test_pictures PRIVATE
    DWELLKIT_PICTURE_TOOL="$<TARGET_FILE:dwellkit-pic>")
endif()
if(TARGET picture_bench)
  target_link_libraries(picture_bench PRIVATE dwellkit_pixel_encoder)
endif()
