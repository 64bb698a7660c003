# GoogleTest built from Debian's sources (libgtest-dev puts them in /usr/src/googletest) with the
# compiler of this build, for a cross build that finds no GoogleTest library for its target.
set(DRAWPORT_GTEST_SOURCE_DIR "/usr/src/googletest/googletest" CACHE PATH "GoogleTest sources for a cross build")
if(NOT EXISTS "${DRAWPORT_GTEST_SOURCE_DIR}/CMakeLists.txt")
  message(FATAL_ERROR "No GoogleTest sources in ${DRAWPORT_GTEST_SOURCE_DIR} (Debian package libgtest-dev)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
add_subdirectory("${DRAWPORT_GTEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
# Its own code is not held to this project's warning flags.
foreach(_drawport_gtest gtest gtest_main)
  target_compile_options(${_drawport_gtest} PRIVATE -w)
  if(NOT TARGET GTest::${_drawport_gtest})
    add_library(GTest::${_drawport_gtest} ALIAS ${_drawport_gtest})
  endif()
endforeach()
