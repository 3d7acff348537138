# The terminal presenter's tests drive its pure parts directly and the program in a real pty.
if(TARGET test_terminal)
  target_link_libraries(test_terminal PRIVATE dwellkit_terminal)
endif()
