# The strings section: the shipped texts of the program, appended behind the executable image.
#
# The linker writes a fresh `drawport` without the section; a step after every link appends it. The
# section must stay the last bytes of the file, so nothing may touch the program afterwards: an
# install that strips the program loses it, and the install step below puts it back.

set(DRAWPORT_STRINGS_SECTION "${CMAKE_CURRENT_LIST_DIR}/../resources/strings.section"
    CACHE FILEPATH "Strings section appended behind the drawport executable")
set(DRAWPORT_APPEND_SECTION_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/AppendStringsSection.cmake")

# A new section relinks the program, so that the step after the link runs again.
set_property(TARGET drawport APPEND PROPERTY LINK_DEPENDS "${DRAWPORT_STRINGS_SECTION}")

add_custom_command(TARGET drawport POST_BUILD
  COMMAND "${CMAKE_COMMAND}"
          "-DPROGRAM=$<TARGET_FILE:drawport>"
          "-DSECTION=${DRAWPORT_STRINGS_SECTION}"
          -P "${DRAWPORT_APPEND_SECTION_SCRIPT}"
  COMMENT "Appending the strings section to drawport"
  VERBATIM)

# Runs after install(TARGETS drawport) of the top-level list, and so after its strip, if any.
install(CODE "
  set(_drawport_installed \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/$<TARGET_FILE_NAME:drawport>\")
  execute_process(COMMAND \"${CMAKE_COMMAND}\"
                          \"-DPROGRAM=\${_drawport_installed}\"
                          \"-DSECTION=${DRAWPORT_STRINGS_SECTION}\"
                          -DIF_MISSING=ON
                          -P \"${DRAWPORT_APPEND_SECTION_SCRIPT}\"
                  RESULT_VARIABLE _drawport_result)
  if(NOT _drawport_result EQUAL 0)
    message(FATAL_ERROR \"Cannot append the strings section to \${_drawport_installed}\")
  endif()
")

include(GNUInstallDirs)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/../man/drawport.1" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
