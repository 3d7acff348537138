# Rasterises each drawing, stamps its labels in the 8x8 font and encodes it as a picture file.
#   cmake -DRSVG_CONVERT=... -DART_TOOL=... -DFONT=... -DWORK_DIR=... [-DPIC_TOOL=... -DOUT_DIR=...]
#         [-DONLY=name] -P art/regenerate.cmake
# Without PIC_TOOL only the stamped PNGs are made (WORK_DIR/<name>.png), for previews.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/pictures.cmake)
set(art_dir ${CMAKE_CURRENT_LIST_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

foreach(entry ${DWELLKIT_ART_PICTURES})
  string(REPLACE ":1" "" name ${entry})
  if(DEFINED ONLY AND NOT ONLY STREQUAL name)
    continue()
  endif()
  if(entry MATCHES ":1$")
    set(width_px 320)
    set(mode_option --mode=1)
  else()
    set(width_px 640)
    set(mode_option)
  endif()
  execute_process(
    COMMAND ${RSVG_CONVERT} -w ${width_px} -h 200 ${art_dir}/${name}.svg -o ${WORK_DIR}/${name}.raster.png
    COMMAND_ERROR_IS_FATAL ANY)
  execute_process(
    COMMAND ${ART_TOOL} stamp ${WORK_DIR}/${name}.raster.png ${art_dir}/${name}.labels ${FONT}
            ${WORK_DIR}/${name}.png ${mode_option}
    COMMAND_ERROR_IS_FATAL ANY)
  if(PIC_TOOL)
    execute_process(COMMAND ${PIC_TOOL} encode ${WORK_DIR}/${name}.png ${OUT_DIR}/${name}.pic ${mode_option}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
