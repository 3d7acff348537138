# Imaging: the CGA renderings and colours (no file format), and PNG reading and writing through
# libpng, linked only by what reads or writes PNG files (the tools, the PNG module, tests).
find_package(PNG REQUIRED)

# Reading text out of a picture and the PNG module's client are imaging's too, without libpng.
add_library(dwellkit_imaging STATIC ${CMAKE_SOURCE_DIR}/src/imaging/cga_picture.cpp
            ${CMAKE_SOURCE_DIR}/src/imaging/picture_text.cpp
            ${CMAKE_SOURCE_DIR}/src/imaging/png_module.cpp)
target_link_libraries(dwellkit_imaging PUBLIC dwellkit_platform)
add_library(dwellkit_png STATIC ${CMAKE_SOURCE_DIR}/src/imaging/png_image.cpp)
target_link_libraries(dwellkit_png PUBLIC dwellkit_imaging PNG::PNG)

# Headless dumps write PNG through this module, opened only when a dump asks for it.
dwellkit_add_module(dwellkit-png ${CMAKE_SOURCE_DIR}/src/imaging/png_module_entry.cpp)
target_link_libraries(dwellkit-png PRIVATE dwellkit_png)
