# What a terminal sends, decoded into PC keys: pure, shared by the terminal presenter and the
# linear presenter, which reads a terminal's keys too.
add_library(dwellkit_key_decoder STATIC ${CMAKE_SOURCE_DIR}/src/presenters/keys/key_decoder.cpp)
target_link_libraries(dwellkit_key_decoder PUBLIC dwellkit_platform)

dwellkit_test_needs(test_keys LIBRARIES dwellkit_key_decoder)
