# Report benchmarks: the corral reception report over the demo generator's large data set
# (bench/reports_bench.sh builds the data set and runs them).
if(NOT TARGET benchmark::benchmark)
  find_package(benchmark REQUIRED)
endif()
add_executable(reports_bench reports_relatorio.cpp)
target_link_libraries(reports_bench PRIVATE velta_rastreabilidade benchmark::benchmark)
target_include_directories(reports_bench PRIVATE ${VELTA_SOURCE_ROOT})
