# Which test sources the host's test program holds. Every test runs on POSIX; a Windows build
# leaves out the files that need what only POSIX has, and uses the Windows command-line runner.
# Files whose name ends in "_windows_test.cpp" or "_windows.cpp" are the Windows-only ones.
file(GLOB DRAWPORT_TEST_SOURCES CONFIGURE_DEPENDS tests/*/*.cpp)
set(DRAWPORT_TEST_PATH_PREFIX "")
set(DRAWPORT_TEST_FILTER "")

if(NOT WIN32)
  list(FILTER DRAWPORT_TEST_SOURCES EXCLUDE REGEX "_windows(_test)?\\.cpp$")
  return()
endif()

list(REMOVE_ITEM DRAWPORT_TEST_SOURCES
  # The runner's POSIX half (fork, pipes, pseudo-terminals); program_runner_windows.cpp replaces it.
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/driver/program_runner.cpp
  # A pseudo-terminal: raw mode, escape sequences and the modes restored afterwards.
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/driver/cli_terminal_test.cpp
  # The page break on a terminal, runs with no controlling terminal, file modes and a shell script.
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/driver/strings_section_shipped_test.cpp
  # Signals sent to a running conversion (SIGTERM, SIGINT, SIGHUP, SIGKILL).
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/robustness/interrupted_run_test.cpp
  # Writes that fail through a file-size limit (RLIMIT_FSIZE), in the test process or the child.
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/driver/output_document_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/robustness/disk_faults_test.cpp
  # --help on a pseudo-terminal, and standard streams closed at start (opened on /dev/null).
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/driver/cli_help_test.cpp
  # A directory without write permission, entered as another user (setuid to "nobody").
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/driver/cli_cannot_open_test.cpp
  # The tools' runner (posix_spawn, /dev/full).
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/tools/cgmdump_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/tools/fmt2svg_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/tools/fmtdump_test.cpp)

# Single tests of files that otherwise run here, about what only a POSIX host allows.
list(APPEND _drawport_posix_only
  # "a.cgm" beside "A.CGM": names that differ only in case.
  DriverSearch.RegularVisibleFilesInByteOrderWithoutRegardToCase
  # Names holding ":" and "\\"; cli_host_windows_test.cpp has the drive-relative names instead.
  CliOutput.ColonAndBackslashAreOrdinaryCharacters
  # A symbolic link that leads nowhere: making one needs a privilege on Windows.
  CliQuestions.UnreadableOutputIsStillAskedAbout
  # A file-size limit (RLIMIT_FSIZE) on the child.
  CliBatch.FailedWriteLeavesNoDocumentAndEndsTheRun
  # A path beyond POSIX's PATH_MAX; CliWindows.PathsBeyondTheClassicLimit has Windows' own.
  CliBatch.OutputPathBeyondTheLimitCannotBeOpened)
list(JOIN _drawport_posix_only ":" _drawport_posix_only)
set(DRAWPORT_TEST_FILTER "-${_drawport_posix_only}")

# Under wine the build's paths are Linux paths, which the Windows programs reach through drive Z:.
if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR MATCHES "wine")
  set(DRAWPORT_TEST_PATH_PREFIX "Z:")
endif()
