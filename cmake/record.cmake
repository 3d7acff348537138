# The householder's maintenance record: the task table, the SQLite file, the command line and the
# record's view for the screens. The programs open it as a module, dwellkit-record.so, so that a
# run without the record maps no SQLite; --calendar opens dwellkit-calendar.so in turn. The tests
# link the libraries.
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)

add_library(dwellkit_record STATIC
            ${CMAKE_SOURCE_DIR}/src/record/tasks.cpp
            ${CMAKE_SOURCE_DIR}/src/record/check_list.cpp
            ${CMAKE_SOURCE_DIR}/src/record/store.cpp
            ${CMAKE_SOURCE_DIR}/src/record/commands.cpp
            ${CMAKE_SOURCE_DIR}/src/record/screen_record.cpp)
target_link_libraries(dwellkit_record PUBLIC dwellkit_program PkgConfig::SQLITE3 ${CMAKE_DL_LIBS})

# The calendar's text is the program's own, the bytes libical wrote for the same items: loading
# libical took the ICU and the shared C++ runtime with it, and --calendar from 3.2 to 1.9 times the
# sqlite3 shell's CPU (bench/record_commands.py). The tests read it back with libical, which
# writes it again byte for byte.
add_library(dwellkit_calendar STATIC ${CMAKE_SOURCE_DIR}/src/record/calendar.cpp)
target_link_libraries(dwellkit_calendar PUBLIC dwellkit_record)

dwellkit_add_module(dwellkit-record ${CMAKE_SOURCE_DIR}/src/record/record_module_entry.cpp)
target_link_libraries(dwellkit-record PRIVATE dwellkit_record)
# With the C++ runtime of its own that the programs have (CMakeLists.txt): --due and --tasks
# then load and bind SQLite alone, not the shared libstdc++ as well.
target_link_options(dwellkit-record PRIVATE ${DWELLKIT_CXX_RUNTIME_LINK_OPTIONS})
dwellkit_add_module(dwellkit-calendar ${CMAKE_SOURCE_DIR}/src/record/calendar_module_entry.cpp)
target_link_libraries(dwellkit-calendar PRIVATE dwellkit_calendar)
target_link_options(dwellkit-calendar PRIVATE ${DWELLKIT_CXX_RUNTIME_LINK_OPTIONS})
add_dependencies(dwellkit-record dwellkit-calendar)

# The calendar is read back by python3-icalendar, a Debian package of the system's python3 (not of
# one a user may have put first on the PATH), and by todoman; the dated print is tried on the
# tree cmake --install makes from this build.
dwellkit_test_needs(test_record LIBRARIES dwellkit_record dwellkit_companion
                    PROGRAMS dwellkit guide2 dwellkit-record dwellkit-calendar
                    DEFINITIONS DWELLKIT_SYSTEM_PYTHON="/usr/bin/python3"
                                DWELLKIT_BUILD_DIR="${CMAKE_BINARY_DIR}")
# ... and by libical, as the writer of the same text.
if(GTest_FOUND)
  pkg_check_modules(LIBICAL REQUIRED IMPORTED_TARGET libical)
  dwellkit_test_needs(test_record LIBRARIES PkgConfig::LIBICAL)
endif()
dwellkit_test_needs(fuzz_record_rows LIBRARIES dwellkit_record)
dwellkit_test_needs(record_bench LIBRARIES dwellkit_record PROGRAMS dwellkit dwellkit-record
                    DEFINITIONS DWELLKIT_RUN_DIR="${DWELLKIT_RUN_DIR}")
