# The web presenter (dwellkit --serve): the guides as web pages for a phone, from the program's own
# words. The pages (dwellkit_web) know no HTTP library; the module dwellkit-web.so adds
# libmicrohttpd and libqrencode, so only a run that serves maps them, or the search and the
# record it carries.
pkg_check_modules(MICROHTTPD REQUIRED IMPORTED_TARGET libmicrohttpd)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)

set(web_dir ${CMAKE_SOURCE_DIR}/src/web)
add_library(dwellkit_web STATIC ${web_dir}/router.cpp ${web_dir}/guide_places.cpp
            ${web_dir}/listen_address.cpp ${web_dir}/site.cpp ${web_dir}/style.cpp)
target_link_libraries(dwellkit_web PUBLIC dwellkit_program dwellkit_search dwellkit_find dwellkit_record
                      dwellkit_pdf_guides)

dwellkit_add_module(dwellkit-web ${web_dir}/server.cpp)
target_link_libraries(dwellkit-web PRIVATE dwellkit_web PkgConfig::MICROHTTPD PkgConfig::QRENCODE)
add_dependencies(dwellkit dwellkit-web)

# Each picture's drawing for the web: its source with the labels the screen stamps on it set as
# text, so that it stays sharp at any size; staged in the program directory's web/.
set(web_drawings)
foreach(entry ${DWELLKIT_ART_PICTURES})
  string(REPLACE ":1" "" name ${entry})
  set(drawing ${DWELLKIT_RUN_DIR}/web/${name}.svg)
  add_custom_command(
    OUTPUT ${drawing}
    COMMAND ${CMAKE_COMMAND} -DSVG=${CMAKE_SOURCE_DIR}/art/${name}.svg
            -DLABELS=${CMAKE_SOURCE_DIR}/art/${name}.labels -DOUTPUT=${drawing}
            -P ${CMAKE_SOURCE_DIR}/cmake/web_drawing.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/art/${name}.svg ${CMAKE_SOURCE_DIR}/art/${name}.labels
            ${CMAKE_SOURCE_DIR}/cmake/web_drawing.cmake
    VERBATIM)
  list(APPEND web_drawings ${drawing})
endforeach()
add_custom_target(web_drawings ALL DEPENDS ${web_drawings})
add_dependencies(dwellkit web_drawings)
install(FILES ${web_drawings} DESTINATION ${DWELLKIT_DATA_INSTALL_DIR}/web)

dwellkit_test_needs(test_web LIBRARIES dwellkit_web PROGRAMS dwellkit dwellkit-web dwellkit-pdf
                    find_index web_drawings)

