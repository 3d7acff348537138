# Finding a symptom in the guides (--find): the ranking library, pure, and what feeds it the guides.
add_library(dwellkit_search STATIC ${CMAKE_SOURCE_DIR}/src/search/search.cpp)
target_include_directories(dwellkit_search PUBLIC ${CMAKE_SOURCE_DIR}/src)

if(TARGET test_find)
  target_link_libraries(test_find PRIVATE dwellkit_search)
endif()

# The linear presenter for screen readers; its reading rules are pure and tested on their own.
add_library(dwellkit_linear_text STATIC ${CMAKE_SOURCE_DIR}/src/presenters/linear/linear_text.cpp)
target_link_libraries(dwellkit_linear_text PUBLIC dwellkit_platform)
add_library(dwellkit_linear STATIC ${CMAKE_SOURCE_DIR}/src/presenters/linear/linear_host.cpp)
target_link_libraries(dwellkit_linear PUBLIC dwellkit_linear_text dwellkit_program dwellkit_options
                      dwellkit_terminal_pictures)
if(TARGET test_find)
  target_link_libraries(test_find PRIVATE dwellkit_linear)
endif()

# The guides as the search reads them, from the screens the program draws.
add_library(dwellkit_find STATIC ${CMAKE_SOURCE_DIR}/src/search/guide_index.cpp
            ${CMAKE_SOURCE_DIR}/src/search/find_command.cpp
            ${CMAKE_SOURCE_DIR}/src/search/page_opening.cpp)
target_link_libraries(dwellkit_find PUBLIC dwellkit_search dwellkit_headless dwellkit_companion
                      dwellkit_terminal_pictures)
if(TARGET test_find)
  target_link_libraries(test_find PRIVATE dwellkit_find)
endif()

# Every executable of the program directory takes --find, --page and --linear through the launcher.
target_link_libraries(dwellkit_launcher PUBLIC dwellkit_find dwellkit_linear)
if(TARGET test_find)
  add_dependencies(test_find dwellkit guide2)
endif()
