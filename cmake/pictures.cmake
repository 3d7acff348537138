# Pictures: the PNG and CGA imaging library, the picture tool, libchafa for pictures in the
# terminal, and what the picture tests and benchmarks link.
find_package(PNG REQUIRED)
pkg_check_modules(CHAFA REQUIRED IMPORTED_TARGET chafa)

# The CGA renderings and colours need no file format; libpng is linked only by what reads or
# writes PNG files (the tools, the PNG module, the pixel-protocol module, tests).
add_library(dwellkit_imaging STATIC ${CMAKE_SOURCE_DIR}/src/imaging/cga_picture.cpp)
target_link_libraries(dwellkit_imaging PUBLIC dwellkit_platform)
add_library(dwellkit_png STATIC ${CMAKE_SOURCE_DIR}/src/imaging/png_image.cpp)
target_link_libraries(dwellkit_png PUBLIC dwellkit_imaging PNG::PNG)

# Headless runs render graphics screens, and write them through the PNG module.
target_link_libraries(dwellkit_headless PUBLIC dwellkit_imaging)

# Pictures in the terminal (braille cells, text read back, the terminal's answers, the choice of
# pixel protocol) build as a library of their own inside the terminal presenter, so the picture
# tests and the tool do not wait on the rest of it.
file(GLOB DWELLKIT_TERMINAL_PICTURE_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/presenters/terminal/braille.cpp
     ${CMAKE_SOURCE_DIR}/src/presenters/terminal/terminal_query.cpp
     ${CMAKE_SOURCE_DIR}/src/presenters/terminal/picture_*.cpp)
list(FILTER DWELLKIT_TERMINAL_PICTURE_SOURCES EXCLUDE REGEX "/picture_view\\.cpp$")
get_target_property(terminal_sources dwellkit_terminal SOURCES)
list(REMOVE_ITEM terminal_sources ${DWELLKIT_TERMINAL_PICTURE_SOURCES}
     ${CMAKE_SOURCE_DIR}/src/presenters/terminal/pixel_encoder.cpp)
set_property(TARGET dwellkit_terminal PROPERTY SOURCES ${terminal_sources})
add_library(dwellkit_terminal_pictures STATIC ${DWELLKIT_TERMINAL_PICTURE_SOURCES})
target_link_libraries(dwellkit_terminal_pictures PUBLIC dwellkit_imaging dwellkit_options)
target_link_libraries(dwellkit_terminal PUBLIC dwellkit_terminal_pictures)

# The pixel-protocol encoders, the only code that needs libchafa (and glib): a module beside the
# programs (dwellkit-pixels.so), opened when a pixel protocol is first used; the same encoders as
# a static library for the tests and benchmarks. The module is added once the module rules of a
# later build piece are known.
add_library(dwellkit_pixel_encoder STATIC
            ${CMAKE_SOURCE_DIR}/src/presenters/terminal/pixel_encoder.cpp)
target_link_libraries(dwellkit_pixel_encoder PUBLIC dwellkit_terminal_pictures dwellkit_png
                      PkgConfig::CHAFA)
function(dwellkit_add_pixel_module)
  dwellkit_add_module(dwellkit-pixels
                      ${CMAKE_SOURCE_DIR}/src/presenters/terminal/pixel_encoder.cpp)
  target_link_libraries(dwellkit-pixels PRIVATE dwellkit_imaging dwellkit_png PkgConfig::CHAFA)
  if(DEFINED DWELLKIT_INSTALL_DIR)
    install(TARGETS dwellkit-pixels LIBRARY DESTINATION ${DWELLKIT_INSTALL_DIR})
  endif()
endfunction()
cmake_language(DEFER CALL dwellkit_add_pixel_module)

add_executable(dwellkit-pic ${CMAKE_SOURCE_DIR}/src/apps/pic_main.cpp)
target_link_libraries(dwellkit-pic PRIVATE dwellkit_terminal dwellkit_headless dwellkit_png)

if(TARGET test_pictures)
  target_link_libraries(test_pictures PRIVATE dwellkit_pixel_encoder)
  add_dependencies(test_pictures dwellkit-pic)
  target_compile_definitions(test_pictures PRIVATE
    DWELLKIT_PICTURE_TOOL="$<TARGET_FILE:dwellkit-pic>")
endif()
if(TARGET picture_bench)
  target_link_libraries(picture_bench PRIVATE dwellkit_pixel_encoder)
endif()
