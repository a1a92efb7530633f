# Run by cpack once the package's files are staged in
# CPACK_TEMPORARY_DIRECTORY: dpkg-shlibdeps names the packages of the
# libraries that each program and module links. Those that only the binaries
# of CPACK_TESSALUM_RECOMMENDED_BINARIES need (the window module's SDL2) become
# Recommends, the rest Depends: without the window module's libraries the
# program still plays in the terminal, headless and as text.
cmake_policy(VERSION 3.25)
file(GLOB_RECURSE staged_files LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
set(required_binaries)
set(recommended_binaries)
foreach(file IN LISTS staged_files)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")
    continue()
  endif()
  get_filename_component(name "${file}" NAME)
  if(name IN_LIST CPACK_TESSALUM_RECOMMENDED_BINARIES)
    list(APPEND recommended_binaries "-e${file}")
  else()
    list(APPEND required_binaries "-e${file}")
  endif()
endforeach()

# dpkg-shlibdeps reads debian/control of its working folder; an empty one is
# enough, kept outside the staged files.
set(work_folder "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
file(MAKE_DIRECTORY "${work_folder}/debian")
file(WRITE "${work_folder}/debian/control" "")
execute_process(
  COMMAND dpkg-shlibdeps -O --ignore-missing-info ${required_binaries} -dRecommends ${recommended_binaries}
  WORKING_DIRECTORY "${work_folder}"
  OUTPUT_VARIABLE substitutions
  ERROR_VARIABLE warnings
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-shlibdeps failed: ${warnings}")
endif()
# A library needed by both kinds of binary is only in Depends: dpkg-shlibdeps
# drops it from the weaker field.
string(REGEX MATCH "shlibs:Depends=([^\n]*)" found "${substitutions}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
string(REGEX MATCH "shlibs:Recommends=([^\n]*)" found "${substitutions}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${CMAKE_MATCH_1}")
