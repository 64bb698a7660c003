# The inspection tools, built from the same library as drawport and installed beside it.
add_library(drawport_tools STATIC
  tools/file_bytes.cpp
  tools/fmt_document_reader.cpp
  tools/graph_codes.cpp
  tools/svg_picture.cpp
  tools/metafile_dump.cpp)
target_include_directories(drawport_tools PUBLIC tools)
target_link_libraries(drawport_tools PUBLIC drawport_core)

foreach(tool fmtdump fmt2svg cgmdump)
  add_executable(${tool} tools/${tool}.cpp)
  target_link_libraries(${tool} PRIVATE drawport_tools)
endforeach()
install(TARGETS fmtdump fmt2svg cgmdump RUNTIME DESTINATION bin)
# replace-strings translates the installed program, so it lies beside it.
install(PROGRAMS tools/replace-strings DESTINATION bin)
include(GNUInstallDirs)
install(FILES man/fmtdump.1 man/fmt2svg.1 man/cgmdump.1 man/replace-strings.1
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

# The test binary is defined after this file is read: give it the tools' paths once the whole
# directory has been processed.
function(drawport_tools_into_tests)
  if(TARGET drawport_tests)
    target_link_libraries(drawport_tests PRIVATE drawport_tools)
    target_compile_definitions(drawport_tests PRIVATE
      FMTDUMP_EXE="${DRAWPORT_TEST_PATH_PREFIX}$<TARGET_FILE:fmtdump>"
      FMT2SVG_EXE="${DRAWPORT_TEST_PATH_PREFIX}$<TARGET_FILE:fmt2svg>"
      CGMDUMP_EXE="${DRAWPORT_TEST_PATH_PREFIX}$<TARGET_FILE:cgmdump>")
    add_dependencies(drawport_tests fmtdump fmt2svg cgmdump)
  endif()
endfunction()
cmake_language(DEFER CALL drawport_tools_into_tests)
