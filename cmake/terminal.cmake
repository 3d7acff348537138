# The terminal presenter's tests drive its pure parts directly and the program in a real pty.
dwellkit_test_needs(test_terminal LIBRARIES dwellkit_terminal)
