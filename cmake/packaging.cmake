# Installing and packaging. The program directory goes whole to lib/dwellkit (the programs find
# every file beside themselves); bin/dwellkit points into it, dwellkit-pic works on the user's
# own files and stands in bin. make install takes PREFIX and DESTDIR; make deb runs CPack.
include(GNUInstallDirs)
# Debian's GNUInstallDirs gives lib/x86_64-linux-gnu under /usr; the program directory is
# architecture-specific anyway, and one fixed place keeps the man page right.
set(DWELLKIT_INSTALL_DIR lib/dwellkit)

install(TARGETS dwellkit guide2 dwellkit-cmd RUNTIME DESTINATION ${DWELLKIT_INSTALL_DIR})
install(TARGETS dwellkit-window dwellkit-png dwellkit-pixels dwellkit-pdf
        LIBRARY DESTINATION ${DWELLKIT_INSTALL_DIR})
install(FILES ${DWELLKIT_RUN_DIR}/cga.bgi ${DWELLKIT_STAGED_DATA}
        DESTINATION ${DWELLKIT_INSTALL_DIR})
install(TARGETS dwellkit-pic RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# bin/dwellkit: a relative link, so the installed tree can be moved or unpacked anywhere.
set(DWELLKIT_LINK_DIR ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${DWELLKIT_LINK_DIR})
file(CREATE_LINK ../${DWELLKIT_INSTALL_DIR}/dwellkit ${DWELLKIT_LINK_DIR}/dwellkit SYMBOLIC)
install(FILES ${DWELLKIT_LINK_DIR}/dwellkit DESTINATION ${CMAKE_INSTALL_BINDIR})

# Man pages, compressed as Debian wants them.
set(DWELLKIT_MAN_PAGES)
foreach(page dwellkit dwellkit-pic)
  add_custom_command(OUTPUT ${DWELLKIT_LINK_DIR}/${page}.1.gz
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/man/${page}.1 > ${DWELLKIT_LINK_DIR}/${page}.1.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/man/${page}.1)
  list(APPEND DWELLKIT_MAN_PAGES ${DWELLKIT_LINK_DIR}/${page}.1.gz)
endforeach()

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
add_custom_target(packaging_files ALL DEPENDS ${DWELLKIT_MAN_PAGES} ${DWELLKIT_LINK_DIR}/dwellkit.png)

install(FILES ${DWELLKIT_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/dwellkit.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DWELLKIT_LINK_DIR}/dwellkit.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
install(FILES packaging/dwellkit.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME dwellkit)
# The same script completes dwellkit-pic; bash-completion finds it by the command's name.
file(CREATE_LINK dwellkit ${DWELLKIT_LINK_DIR}/dwellkit-pic-completion SYMBOLIC)
install(FILES ${DWELLKIT_LINK_DIR}/dwellkit-pic-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME dwellkit-pic)
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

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
# Depends computed by dpkg-shlibdeps from the programs and modules; the PDF module's fonts too.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Printing goes to a CUPS server, local or named by CUPS_SERVER.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build.*/;/\\\\.git/")
include(CPack)
