# The pictures' artwork: the tool that turns rasterised drawings into labelled CGA images, the
# target that regenerates data/*.pic from art/ (only when asked: the committed files are what the
# build stages), the contact sheet for review, and what the art test needs to regenerate.
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  set(RSVG_CONVERT "")
endif()
include(${CMAKE_SOURCE_DIR}/art/pictures.cmake)

add_executable(dwellkit_art EXCLUDE_FROM_ALL art/tool/art_tool.cpp)
set_target_properties(dwellkit_art PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
target_link_libraries(dwellkit_art PRIVATE dwellkit_program dwellkit_png)

set(DWELLKIT_ART_WORK_DIR ${CMAKE_BINARY_DIR}/art)
set(DWELLKIT_ART_FONT ${DWELLKIT_RUN_DIR}/cga.bgi)

set(art_sheet_pictures)
set(art_preview_pictures)
foreach(entry ${DWELLKIT_ART_PICTURES})
  string(REPLACE ":1" "" name ${entry})
  string(REPLACE "${name}" "" mode_suffix ${entry})
  list(APPEND art_sheet_pictures ${CMAKE_SOURCE_DIR}/data/${name}.pic${mode_suffix})
  list(APPEND art_preview_pictures ${DWELLKIT_ART_WORK_DIR}/${name}.png${mode_suffix})
endforeach()

add_custom_target(contact_sheet
  COMMAND dwellkit_art sheet ${CMAKE_BINARY_DIR}/contact-sheet.png ${DWELLKIT_ART_FONT}
          ${art_sheet_pictures}
  COMMAND ${CMAKE_COMMAND} -E echo "Contact sheet: ${CMAKE_BINARY_DIR}/contact-sheet.png"
  DEPENDS dwellkit_art cga_driver
  COMMENT "Laying out every picture on one contact sheet"
  VERBATIM)

set(art_regenerate_arguments
  -DRSVG_CONVERT=${RSVG_CONVERT} -DART_TOOL=$<TARGET_FILE:dwellkit_art> -DFONT=${DWELLKIT_ART_FONT}
  -DWORK_DIR=${DWELLKIT_ART_WORK_DIR})

if(RSVG_CONVERT)
  # The drawings with their labels as PNGs, before encoding: for editing the sources.
  add_custom_target(art_preview
    COMMAND ${CMAKE_COMMAND} ${art_regenerate_arguments} -P ${CMAKE_SOURCE_DIR}/art/regenerate.cmake
    COMMAND dwellkit_art sheet ${CMAKE_BINARY_DIR}/art-preview.png ${DWELLKIT_ART_FONT}
            ${art_preview_pictures}
    DEPENDS dwellkit_art cga_driver
    VERBATIM)
endif()

if(RSVG_CONVERT)
  add_custom_target(art
    COMMAND ${CMAKE_COMMAND} ${art_regenerate_arguments} -DPIC_TOOL=$<TARGET_FILE:dwellkit-pic>
            -DOUT_DIR=${CMAKE_SOURCE_DIR}/data -P ${CMAKE_SOURCE_DIR}/art/regenerate.cmake
    DEPENDS dwellkit_art dwellkit-pic cga_driver
    COMMENT "Regenerating data/*.pic from art/"
    VERBATIM)
endif()

dwellkit_test_needs(test_art LIBRARIES dwellkit_png PROGRAMS dwellkit_art dwellkit-pic DEFINITIONS
  DWELLKIT_CMAKE_COMMAND="${CMAKE_COMMAND}"
  DWELLKIT_RSVG_CONVERT="${RSVG_CONVERT}"
  DWELLKIT_ART_TOOL="$<TARGET_FILE:dwellkit_art>"
  DWELLKIT_PICTURE_TOOL="$<TARGET_FILE:dwellkit-pic>"
  DWELLKIT_ART_FONT="${DWELLKIT_ART_FONT}")
