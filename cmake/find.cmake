# Finding a symptom in the guides (--find) and reading them aloud (--linear), which every
# executable takes through the launcher.

# The ranking library: pure.
add_library(dwellkit_search STATIC ${CMAKE_SOURCE_DIR}/src/search/search.cpp
            ${CMAKE_SOURCE_DIR}/src/search/index_file.cpp)
target_include_directories(dwellkit_search PUBLIC ${CMAKE_SOURCE_DIR}/src)
# Accents and width variants fold to plain letters. The static library is linked in: one more
# shared library would cost every start-up of the program, not only the searches.
find_path(DWELLKIT_UTF8PROC_INCLUDE_DIR utf8proc.h REQUIRED)
find_library(DWELLKIT_UTF8PROC_LIBRARY NAMES libutf8proc.a utf8proc REQUIRED)
target_include_directories(dwellkit_search SYSTEM PRIVATE ${DWELLKIT_UTF8PROC_INCLUDE_DIR})
target_link_libraries(dwellkit_search PRIVATE ${DWELLKIT_UTF8PROC_LIBRARY})

# The linear presenter for screen readers; its reading rules are pure and tested on their own.
add_library(dwellkit_linear_text STATIC ${CMAKE_SOURCE_DIR}/src/presenters/linear/linear_text.cpp)
target_link_libraries(dwellkit_linear_text PUBLIC dwellkit_platform)
add_library(dwellkit_linear STATIC ${CMAKE_SOURCE_DIR}/src/presenters/linear/linear_host.cpp)
target_link_libraries(dwellkit_linear PUBLIC dwellkit_linear_text dwellkit_program dwellkit_imaging
                      dwellkit_key_decoder)

# The guides as the search reads them, from the screens the program draws.
add_library(dwellkit_find STATIC ${CMAKE_SOURCE_DIR}/src/search/guide_index.cpp
            ${CMAKE_SOURCE_DIR}/src/search/find_command.cpp
            ${CMAKE_SOURCE_DIR}/src/search/page_opening.cpp)
target_link_libraries(dwellkit_find PUBLIC dwellkit_search dwellkit_headless dwellkit_companion
                      dwellkit_imaging)

dwellkit_test_needs(test_find LIBRARIES dwellkit_find dwellkit_linear PROGRAMS dwellkit guide2 find_index)
# The guide tests' consistency guard reads every guide as the search does.
dwellkit_test_needs(test_guide LIBRARIES dwellkit_find PROGRAMS dwellkit guide2)
