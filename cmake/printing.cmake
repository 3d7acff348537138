# Printing: the command-interpreter stand-in that hands a print file to CUPS, staged in the
# program directory beside the program, and what the printing tests need to reach it.
find_package(Cups REQUIRED)

add_executable(dwellkit-cmd src/apps/command_main.cpp)
target_link_libraries(dwellkit-cmd PRIVATE Cups::Cups dwellkit_platform)

if(TARGET test_printing)
  add_dependencies(test_printing dwellkit-cmd)
  target_compile_definitions(test_printing PRIVATE
    DWELLKIT_CUPSD="/usr/sbin/cupsd"
    DWELLKIT_CUPS_SERVER_BIN="/usr/lib/cups"
    DWELLKIT_GENERIC_PDF_PPD="/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd")
endif()
