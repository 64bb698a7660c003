# The benchmarks: cmake -DCMAKE_BUILD_TYPE=Release -DDRAWPORT_BENCH=ON (needs Google Benchmark).
#   make_metafiles      writes the large and the many small metafiles that bench/run.sh converts
#   io_floor            reads a metafile and writes a document of a given size with 1 MiB blocks
#                       (or does so for each file of a batch):
#                       the floor that bench/run.sh compares every conversion with
#   bench_inner_loops   Google Benchmark of the decoding, record-writing and arithmetic loops
#   curve_kernels       times the arc control points and the Bezier flattening on a trace
#   arc_trace           writes such a trace from metafiles (only without interprocedural optimisation,
#                       which would hide the calls it intercepts)
if(DRAWPORT_BENCH)
  find_package(benchmark REQUIRED)
  add_executable(make_metafiles bench/make_metafiles.cpp)
  target_include_directories(make_metafiles PRIVATE tests)  # the metafile builder
  add_executable(io_floor bench/io_floor.cpp)
  add_executable(bench_inner_loops bench/inner_loops.cpp)
  target_link_libraries(bench_inner_loops PRIVATE drawport_core benchmark::benchmark)
  target_include_directories(bench_inner_loops PRIVATE tests)
  add_executable(curve_kernels bench/curve_kernels.cpp)
  target_link_libraries(curve_kernels PRIVATE drawport_core)
  target_include_directories(curve_kernels PRIVATE tests)
  if(NOT DRAWPORT_IPO)
    add_executable(arc_trace bench/arc_trace.cpp)
    target_link_libraries(arc_trace PRIVATE drawport_core)
    target_link_options(arc_trace PRIVATE
      "LINKER:--wrap=_Z15add_arc_segmentR8PointRunssssssss" "LINKER:--wrap=_Z14flatten_bezier10CurvePointS_S_S_PS_"
      "LINKER:--wrap=_Z16ellipse_quartersss")
  endif()
endif()
