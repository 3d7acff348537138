# Finding a symptom in the guides (--find), which every executable takes through the launcher.

# The index's words, synonyms, spelling and BM25 ranking are Xapian's.
pkg_check_modules(XAPIAN REQUIRED IMPORTED_TARGET xapian-core)

# The ranking over the shipped index, and --find's output: pure, no screens.
set(search_dir ${CMAKE_SOURCE_DIR}/src/search)
add_library(dwellkit_search STATIC ${search_dir}/record.cpp ${search_dir}/words.cpp
            ${search_dir}/word_filter.cpp ${search_dir}/ranking.cpp ${search_dir}/find_command.cpp)
# The text of the places the index keeps none of, which the index build writes beside it.
target_sources(dwellkit_search PRIVATE ${search_dir}/place_texts.cpp)
target_link_libraries(dwellkit_search PRIVATE dwellkit_platform)
target_include_directories(dwellkit_search PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(dwellkit_search PRIVATE PkgConfig::XAPIAN)
# Accents and width variants fold to plain letters.
find_path(DWELLKIT_UTF8PROC_INCLUDE_DIR utf8proc.h REQUIRED)
find_library(DWELLKIT_UTF8PROC_LIBRARY NAMES libutf8proc.a utf8proc REQUIRED)
target_include_directories(dwellkit_search SYSTEM PRIVATE ${DWELLKIT_UTF8PROC_INCLUDE_DIR})
target_link_libraries(dwellkit_search PRIVATE ${DWELLKIT_UTF8PROC_LIBRARY})

# The search module (dwellkit-find.so): Xapian is mapped only by a run that searches.
dwellkit_add_module(dwellkit-find ${search_dir}/find_module_entry.cpp)
target_link_libraries(dwellkit-find PRIVATE dwellkit_search)

# What the programs link: the module's client, and --page's opening of a guide.
add_library(dwellkit_find STATIC ${search_dir}/find_client.cpp ${search_dir}/page_opening.cpp
            ${search_dir}/page_lines.cpp)
target_link_libraries(dwellkit_find PUBLIC dwellkit_program)

# The index build: the guides as the search reads them, from the screens the program draws
# (through the headless presenter and the companion), and the householder's vocabulary.
add_library(dwellkit_index_build STATIC ${search_dir}/guide_index.cpp ${search_dir}/vocabulary.cpp
            ${search_dir}/index_build.cpp)
target_link_libraries(dwellkit_index_build PUBLIC dwellkit_search dwellkit_find dwellkit_headless
                      dwellkit_companion dwellkit_imaging PRIVATE PkgConfig::XAPIAN)

dwellkit_test_needs(test_find LIBRARIES dwellkit_index_build dwellkit_find dwellkit_linear
                    PROGRAMS dwellkit guide2 find_index dwellkit-find)
# The guide tests' consistency guard reads every guide as the search does.
dwellkit_test_needs(test_guide LIBRARIES dwellkit_index_build PROGRAMS dwellkit guide2)
