# Shared helpers for the project's folders.

set(QUABON_DATA_DIR ${CMAKE_SOURCE_DIR}/data)

# quabon_test(<name> SOURCES ... LIBS ...): one GoogleTest executable registered with CTest.
function(quabon_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE QUABON_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ENVIRONMENT "QUABON_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# quabon_bench(<name> SOURCES ... LIBS ...): one Google Benchmark executable (not run by CTest).
function(quabon_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE QUABON_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()
