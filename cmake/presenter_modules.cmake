# Modules the programs open at run time, from the program directory: the window presenter (SDL2)
# and PNG writing (libpng). A run that needs neither maps neither library. Each module carries its
# own copy of the static code it uses, kept out of its exported symbols.
function(dwellkit_add_module name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${DWELLKIT_RUN_DIR})
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL -Wl,--as-needed)
  # Every symbol resolved at link time, except in sanitizer builds, whose runtime only the
  # executable carries.
  if(NOT DWELLKIT_SANITIZE)
    target_link_options(${name} PRIVATE -Wl,-z,defs)
  endif()
  add_dependencies(dwellkit ${name})
  # Tests and benchmarks run from their own directories: the module is found beside them too.
  foreach(directory tests bench)
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/${directory}
      COMMAND ${CMAKE_COMMAND} -E create_symlink ${DWELLKIT_RUN_DIR}/${name}.so
              ${CMAKE_BINARY_DIR}/${directory}/${name}.so
      VERBATIM)
  endforeach()
endfunction()

dwellkit_add_module(dwellkit-window ${CMAKE_SOURCE_DIR}/src/presenters/window/run_window.cpp)
target_link_libraries(dwellkit-window PRIVATE dwellkit_window)

dwellkit_add_module(dwellkit-png ${CMAKE_SOURCE_DIR}/src/presenters/png_module_entry.cpp)
target_link_libraries(dwellkit-png PRIVATE dwellkit_imaging)
