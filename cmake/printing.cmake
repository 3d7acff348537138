# Printing: the command-interpreter stand-in that hands a print file to CUPS, staged in the
# program directory beside the program, and what the printing tests need to reach it.
find_package(Cups REQUIRED)

add_library(dwellkit_printing STATIC ${CMAKE_SOURCE_DIR}/src/printing/command_text.cpp
            ${CMAKE_SOURCE_DIR}/src/printing/stand_in.cpp ${CMAKE_SOURCE_DIR}/src/printing/keep_as_pdf.cpp)
target_link_libraries(dwellkit_printing PUBLIC dwellkit_platform PRIVATE Cups::Cups)

# Its start-up keeps a list no printer can take through the PDF module (cmake/pdf.cmake).
add_library(dwellkit_print_launch STATIC ${CMAKE_SOURCE_DIR}/src/launch/print_stand_in.cpp)
target_link_libraries(dwellkit_print_launch PUBLIC dwellkit_printing dwellkit_pdf_client)
add_executable(dwellkit-cmd ${CMAKE_SOURCE_DIR}/src/apps/command_main.cpp)
target_link_libraries(dwellkit-cmd PRIVATE dwellkit_print_launch)
add_dependencies(dwellkit-cmd dwellkit-pdf)

dwellkit_test_needs(test_printing PROGRAMS dwellkit-cmd dwellkit-pdf LIBRARIES dwellkit_printing DEFINITIONS
  DWELLKIT_CUPSD="/usr/sbin/cupsd"
  DWELLKIT_CUPS_SERVER_BIN="/usr/lib/cups"
  DWELLKIT_GENERIC_PDF_PPD="/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd")
