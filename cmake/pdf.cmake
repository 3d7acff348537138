# PDF: the module that lays documents out with cairo and pango (dwellkit-pdf.so, opened only by
# a run that writes a PDF), and the documents the programs give it: check lists and the guides.
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo cairo-pdf)

set(pdf_dir ${CMAKE_SOURCE_DIR}/src/pdf)
add_library(dwellkit_pdf_writer STATIC ${pdf_dir}/pdf_writer.cpp)
target_link_libraries(dwellkit_pdf_writer PUBLIC dwellkit_imaging PkgConfig::PANGOCAIRO)

dwellkit_add_module(dwellkit-pdf ${pdf_dir}/pdf_module_entry.cpp)
target_link_libraries(dwellkit-pdf PRIVATE dwellkit_pdf_writer)

# What the programs need to make a document, without cairo: the paper and the module's client
# (enough for a check list), and the guides' contents.
add_library(dwellkit_pdf_client STATIC ${pdf_dir}/paper.cpp ${pdf_dir}/pdf_client.cpp)
target_link_libraries(dwellkit_pdf_client PUBLIC dwellkit_platform)
add_library(dwellkit_pdf_guides STATIC ${pdf_dir}/guide_document.cpp)
target_link_libraries(dwellkit_pdf_guides PUBLIC dwellkit_program dwellkit_imaging
                      dwellkit_pdf_client)

dwellkit_test_needs(test_pdf LIBRARIES dwellkit_pdf_guides dwellkit_printing PROGRAMS dwellkit-pdf
                    dwellkit-cmd)
dwellkit_test_needs(pdf_bench LIBRARIES dwellkit_launch PROGRAMS dwellkit-pdf)
