# Run by cpack (through CPACK_PROJECT_CONFIG_FILE): the package's Depends from the libraries of
# depends_binaries, its Recommends from those of recommends_binaries, as dpkg-shlibdeps gives them
# (a library both need is a Depends only), and recommends_packages; Built-Using from the source
# packages of built_using_packages.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
# dpkg-shlibdeps reads debian/control from where it runs; an empty one does.
set(shlibdeps_dir ${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps)
file(MAKE_DIRECTORY ${shlibdeps_dir}/debian)
file(TOUCH ${shlibdeps_dir}/debian/control)
set(arguments)
foreach(binary ${depends_binaries})
  list(APPEND arguments -e${binary})
endforeach()
list(APPEND arguments -dRecommends)
foreach(binary ${recommends_binaries})
  list(APPEND arguments -e${binary})
endforeach()
execute_process(COMMAND dpkg-shlibdeps -O ${arguments}
                WORKING_DIRECTORY ${shlibdeps_dir}
                OUTPUT_VARIABLE substvars ERROR_VARIABLE warnings RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-shlibdeps failed: ${warnings}")
endif()
string(REGEX MATCH "shlibs:Depends=([^\n]*)" ignored "${substvars}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
string(REGEX MATCH "shlibs:Recommends=([^\n]*)" ignored "${substvars}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${CMAKE_MATCH_1}")
foreach(package ${recommends_packages})
  string(APPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS ", ${package}")
endforeach()
if(CPACK_DEBIAN_PACKAGE_DEPENDS STREQUAL "")
  message(FATAL_ERROR "dpkg-shlibdeps gave no Depends: ${substvars}${warnings}")
endif()

set(source_format [=[${source:Package} (= ${source:Version}),]=])
execute_process(COMMAND dpkg-query -W "-f=${source_format}" ${built_using_packages}
                OUTPUT_VARIABLE built_using ERROR_VARIABLE warnings RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-query found no ${built_using_packages}: ${warnings}")
endif()
# Two packages of one source (the word lists) name it once.
string(REGEX REPLACE ",$" "" built_using "${built_using}")
string(REPLACE "," ";" built_using "${built_using}")
list(REMOVE_DUPLICATES built_using)
list(JOIN built_using ", " built_using)
# CPack 3.25 writes no Built-Using field of its own: the line rides after the Source field's
# value, which CPack writes as given.
set(CPACK_DEBIAN_PACKAGE_SOURCE "dwellkit\nBuilt-Using: ${built_using}")
