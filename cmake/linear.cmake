# The linear presenter for screen readers and braille displays (--linear): plain lines of text,
# keys read with the terminal's key decoder. Its reading rules are pure and tested on their own.
add_library(dwellkit_linear_text STATIC ${CMAKE_SOURCE_DIR}/src/presenters/linear/linear_text.cpp)
target_link_libraries(dwellkit_linear_text PUBLIC dwellkit_platform)
add_library(dwellkit_linear STATIC ${CMAKE_SOURCE_DIR}/src/presenters/linear/linear_host.cpp
                                   ${CMAKE_SOURCE_DIR}/src/presenters/linear/run_linear.cpp)
target_link_libraries(dwellkit_linear PUBLIC dwellkit_linear_text dwellkit_platform dwellkit_imaging
                      dwellkit_key_decoder)

dwellkit_test_needs(test_linear LIBRARIES dwellkit_linear PROGRAMS dwellkit guide2)
