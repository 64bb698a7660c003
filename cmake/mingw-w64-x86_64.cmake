# Cross build for 64-bit Windows with MinGW-w64 (Debian: g++-mingw-w64-x86-64), tests under wine:
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64-x86_64.cmake
# The programs are linked statically, so that drawport.exe and the tools need no DLL of the
# compiler's run-time; only the system's own DLLs are used.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_drawport_mingw x86_64-w64-mingw32)
# The "posix" thread model gives the full std::thread and std::mutex; its pthreads library is
# linked in statically like the rest.
find_program(CMAKE_CXX_COMPILER NAMES ${_drawport_mingw}-g++-posix ${_drawport_mingw}-g++ REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${_drawport_mingw}-gcc-posix ${_drawport_mingw}-gcc REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${_drawport_mingw}-windres)
find_program(CMAKE_AR NAMES ${_drawport_mingw}-gcc-ar-posix ${_drawport_mingw}-gcc-ar ${_drawport_mingw}-ar)
find_program(CMAKE_RANLIB NAMES ${_drawport_mingw}-gcc-ranlib-posix ${_drawport_mingw}-gcc-ranlib ${_drawport_mingw}-ranlib)

set(CMAKE_FIND_ROOT_PATH /usr/${_drawport_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test programs and their discovery after the link go through wine; without wine, configure with
# -DDRAWPORT_TESTS=OFF to build the programs alone.
find_program(DRAWPORT_WINE NAMES wine wine64)
if(DRAWPORT_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${DRAWPORT_WINE}")
endif()
