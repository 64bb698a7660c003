# cmake -DPROGRAM=<executable> -DSECTION=<section file> [-DIF_MISSING=ON] -P AppendStringsSection.cmake
#
# Appends the strings section behind the executable. With IF_MISSING, a program that already ends
# with a section (its marker within the last 2048 bytes) is left as it is.

if(NOT PROGRAM OR NOT SECTION)
  message(FATAL_ERROR "PROGRAM and SECTION must be given")
endif()

# Bytes as a list of two-digit hex codes, so that every search below stays on byte boundaries.
function(read_bytes path offset out)
  file(READ "${path}" hex OFFSET ${offset} HEX)
  string(REGEX MATCHALL ".." bytes "${hex}")
  string(JOIN "." dotted ${bytes})
  set(${out} ".${dotted}." PARENT_SCOPE)
endfunction()

set(marker "\\.3c\\.53\\.54\\.52\\.49\\.4e\\.47\\.53\\.3e\\.")

read_bytes("${SECTION}" 0 section_bytes)
if(NOT section_bytes MATCHES "^${marker}")
  message(FATAL_ERROR "${SECTION} does not begin with the marker line")
endif()
if(section_bytes MATCHES "\\.00\\.")
  message(FATAL_ERROR "${SECTION} holds a NUL byte")  # a CMake string cannot carry it
endif()
file(SIZE "${SECTION}" section_size)
if(section_size GREATER 2048)
  message(FATAL_ERROR "${SECTION} is longer than the 2048 bytes the program reads")
endif()

if(IF_MISSING)
  file(SIZE "${PROGRAM}" program_size)
  set(tail_start 0)
  if(program_size GREATER 2048)
    math(EXPR tail_start "${program_size} - 2048")
  endif()
  read_bytes("${PROGRAM}" ${tail_start} tail_bytes)
  if(tail_bytes MATCHES "${marker}")
    return()
  endif()
endif()

# file(READ) in text mode would drop the carriage returns, so the bytes are rebuilt from their codes.
file(READ "${SECTION}" section_hex HEX)
string(REGEX MATCHALL ".." section_codes "${section_hex}")
set(section_text "")
foreach(code IN LISTS section_codes)
  math(EXPR value "0x${code}")
  string(ASCII ${value} character)
  string(APPEND section_text "${character}")
endforeach()
file(APPEND "${PROGRAM}" "${section_text}")
