# The libFuzzer harness: cmake -DDRAWPORT_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ (with DRAWPORT_SANITIZE off:
# the harness brings its own sanitizers).
if(DRAWPORT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "DRAWPORT_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++)")
  endif()
  set(DRAWPORT_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
  target_compile_options(drawport_core PRIVATE ${DRAWPORT_FUZZ_FLAGS})
  add_executable(fuzz_convert fuzz/fuzz_convert.cpp)
  target_link_libraries(fuzz_convert PRIVATE drawport_tools)  # the document reader checks each document
  target_compile_options(fuzz_convert PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
  target_link_options(fuzz_convert PRIVATE -fsanitize=fuzzer,address,undefined)
endif()
