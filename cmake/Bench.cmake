# The benchmarks: cmake -DCMAKE_BUILD_TYPE=Release -DDRAWPORT_BENCH=ON (needs Google Benchmark).
#   make_metafiles      writes the large and the many small metafiles that bench/run.sh converts
#   io_floor            reads a metafile and writes a document of a given size with 1 MiB blocks:
#                       the floor that bench/run.sh compares every conversion with
#   bench_inner_loops   Google Benchmark of the decoding, record-writing and arithmetic loops
if(DRAWPORT_BENCH)
  find_package(benchmark REQUIRED)
  add_executable(make_metafiles bench/make_metafiles.cpp)
  add_executable(io_floor bench/io_floor.cpp)
  add_executable(bench_inner_loops bench/inner_loops.cpp)
  target_link_libraries(bench_inner_loops PRIVATE drawport_core benchmark::benchmark)
endif()
