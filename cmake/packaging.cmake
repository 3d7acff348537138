# Installing and packaging. The programs and their modules go to lib/dwellkit, the data to
# share/dwellkit (CMakeLists.txt installs the modules and data as it makes them); bin/dwellkit
# and bin/dwellkit-pic point into lib/dwellkit, so that every program finds its modules beside
# itself. make install takes PREFIX and DESTDIR and strips what it installs; make deb runs CPack.
#
# Debian's GNUInstallDirs gives lib/x86_64-linux-gnu under /usr; the programs are private to the
# package and have no need of a multiarch path, and one fixed place keeps the man page right.

install(TARGETS dwellkit guide2 dwellkit-cmd dwellkit-pic
        RUNTIME DESTINATION ${DWELLKIT_PROGRAM_INSTALL_DIR})
# The data the build makes: the graphics driver, the search's index (a Xapian database) and the
# text of the places the index keeps none of.
install(FILES ${DWELLKIT_RUN_DIR}/cga.bgi ${DWELLKIT_RUN_DIR}/guides.xapian
              ${DWELLKIT_RUN_DIR}/guides.places
        DESTINATION ${DWELLKIT_DATA_INSTALL_DIR})

# Stripping as Debian strips (CMAKE_STRIP is what the install rules run).
if(CMAKE_STRIP AND NOT DWELLKIT_REAL_STRIP)
  set(DWELLKIT_REAL_STRIP ${CMAKE_STRIP} CACHE INTERNAL "the strip the wrapper runs")
endif()
configure_file(packaging/strip.in ${CMAKE_BINARY_DIR}/packaging/strip
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE @ONLY)
set(CMAKE_STRIP ${CMAKE_BINARY_DIR}/packaging/strip)

# bin/dwellkit and bin/dwellkit-pic: relative links.
set(DWELLKIT_LINK_DIR ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${DWELLKIT_LINK_DIR}/bin)
file(RELATIVE_PATH DWELLKIT_PROGRAMS_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${DWELLKIT_PROGRAM_INSTALL_DIR})
foreach(program dwellkit dwellkit-pic)
  file(CREATE_LINK ${DWELLKIT_PROGRAMS_FROM_BIN}/${program} ${DWELLKIT_LINK_DIR}/bin/${program}
       SYMBOLIC)
  install(FILES ${DWELLKIT_LINK_DIR}/bin/${program} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

# Man pages, the changelog and the README, compressed as Debian wants them.
set(DWELLKIT_COMPRESSED_DOCS)
foreach(page dwellkit dwellkit-pic)
  add_custom_command(OUTPUT ${DWELLKIT_LINK_DIR}/${page}.1.gz
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/man/${page}.1 > ${DWELLKIT_LINK_DIR}/${page}.1.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/man/${page}.1)
  list(APPEND DWELLKIT_COMPRESSED_DOCS ${DWELLKIT_LINK_DIR}/${page}.1.gz)
  install(FILES ${DWELLKIT_LINK_DIR}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_command(OUTPUT ${DWELLKIT_LINK_DIR}/changelog.gz
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${DWELLKIT_LINK_DIR}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
list(APPEND DWELLKIT_COMPRESSED_DOCS ${DWELLKIT_LINK_DIR}/changelog.gz)
add_custom_command(OUTPUT ${DWELLKIT_LINK_DIR}/README.md.gz
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/README.md > ${DWELLKIT_LINK_DIR}/README.md.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/README.md)
list(APPEND DWELLKIT_COMPRESSED_DOCS ${DWELLKIT_LINK_DIR}/README.md.gz)

# The icon: the title's house picture, cut out and set square.
add_executable(make_icon EXCLUDE_FROM_ALL tools/make_icon.cpp)
set_target_properties(make_icon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
target_link_libraries(make_icon PRIVATE dwellkit_png)
add_custom_command(OUTPUT ${DWELLKIT_LINK_DIR}/dwellkit.png
  COMMAND dwellkit-pic decode ${CMAKE_SOURCE_DIR}/data/house.pic ${DWELLKIT_LINK_DIR}/house.png
          --mode=1
  COMMAND make_icon ${DWELLKIT_LINK_DIR}/house.png ${DWELLKIT_LINK_DIR}/dwellkit.png 128
  DEPENDS dwellkit-pic make_icon ${CMAKE_SOURCE_DIR}/data/house.pic
  VERBATIM)
add_custom_target(packaging_files ALL
                  DEPENDS ${DWELLKIT_COMPRESSED_DOCS} ${DWELLKIT_LINK_DIR}/dwellkit.png)

install(FILES packaging/dwellkit.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DWELLKIT_LINK_DIR}/dwellkit.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
install(FILES packaging/dwellkit.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME dwellkit)
# The same script completes dwellkit-pic; bash-completion finds it by the command's name.
file(CREATE_LINK dwellkit ${DWELLKIT_LINK_DIR}/dwellkit-pic-completion SYMBOLIC)
install(FILES ${DWELLKIT_LINK_DIR}/dwellkit-pic-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME dwellkit-pic)
install(FILES packaging/copyright ${DWELLKIT_LINK_DIR}/changelog.gz
        ${DWELLKIT_LINK_DIR}/README.md.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- Debian package ----------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dwellkit)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Dwellkit developers <dwellkit@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "household maintenance and repair guide")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "An interactive, menu-driven guide for a householder to the upkeep and repair\nof a house's electrical installation, heating, air conditioning and plumbing,\nwith pictures of the equipment and printable check lists. It runs in a\nterminal (ncurses), in a window (SDL2) or headless for scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Printing goes to a CUPS server, local or named by CUPS_SERVER. libchafa only guesses the
# terminal's pixel protocol from the environment when it is not asked (the program asks the
# terminal itself, and draws braille without either), so it is a suggestion, not a
# recommendation; the pixel module opens it itself, so no library of ours names it.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups, libchafa0")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build.*/;/\\\\.git/")

# Depends and Recommends, computed by dpkg-shlibdeps when cpack runs: the libraries of the
# programs and of the modules a terminal run may need (PNG files, the record) are Depends; those
# of the modules that are opened only on request (the window, the pixel protocols, PDF files) are
# Recommends, so that a terminal-only installation does without SDL2, libchafa, cairo and pango
# and what they pull in. Such a module says why when its library is missing (the window, --pdf, a
# named --graphics protocol), or its run goes on without it (pictures in braille characters, a
# check list not kept as a PDF). A module added later is a Depends unless named here.
set(DWELLKIT_RECOMMENDED_MODULES dwellkit-window dwellkit-pixels dwellkit-pdf)
# What no library names: the fonts the PDF module asks fontconfig for.
set(DWELLKIT_RECOMMENDED_PACKAGES fonts-dejavu-core)
# The graphics driver's fonts come from the console fonts of these packages, and the search
# index's real words from these word lists (see the copyright file): Built-Using names their
# sources, as found at build time.
set(DWELLKIT_BUILT_USING_PACKAGES console-data console-setup-linux wamerican wbritish)
get_property(DWELLKIT_MODULES GLOBAL PROPERTY DWELLKIT_MODULES)
set(DWELLKIT_DEPENDS_BINARIES)
foreach(target dwellkit guide2 dwellkit-cmd dwellkit-pic ${DWELLKIT_MODULES})
  if(NOT target IN_LIST DWELLKIT_RECOMMENDED_MODULES)
    list(APPEND DWELLKIT_DEPENDS_BINARIES "$<TARGET_FILE:${target}>")
  endif()
endforeach()
set(DWELLKIT_RECOMMENDS_BINARIES)
foreach(target ${DWELLKIT_RECOMMENDED_MODULES})
  list(APPEND DWELLKIT_RECOMMENDS_BINARIES "$<TARGET_FILE:${target}>")
endforeach()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
file(GENERATE OUTPUT ${DWELLKIT_LINK_DIR}/cpack-options.cmake CONTENT
"set(depends_binaries \"${DWELLKIT_DEPENDS_BINARIES}\")
set(recommends_binaries \"${DWELLKIT_RECOMMENDS_BINARIES}\")
set(recommends_packages \"${DWELLKIT_RECOMMENDED_PACKAGES}\")
set(built_using_packages \"${DWELLKIT_BUILT_USING_PACKAGES}\")
include(${CMAKE_SOURCE_DIR}/packaging/shlibdeps.cmake)
")
set(CPACK_PROJECT_CONFIG_FILE ${DWELLKIT_LINK_DIR}/cpack-options.cmake)
include(CPack)
