# SPDX-License-Identifier: GPL-3.0-or-later
# Shared helpers so each subsystem's CMakeLists stays a few lines long.

function(orv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# orv_library(<name> SOURCES ... [DEPS ...])
# Defines library orv_<name> whose headers are included as "<folder>/<file>.h"
# relative to src/.
function(orv_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(orv_${name} STATIC ${ARG_SOURCES})
  target_include_directories(orv_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(orv_${name} PUBLIC ${ARG_DEPS})
  orv_warnings(orv_${name})
endfunction()

# Targets that build what one test pass needs: orv_thread_tests the test
# programs whose tests run threads (the ThreadSanitizer pass runs those, by
# their CTest label "threads"), orv_fuzzers every fuzzer (label "fuzz").
if(NOT TARGET orv_thread_tests)
  add_custom_target(orv_thread_tests)
  add_custom_target(orv_fuzzers)
endif()

# orv_tests(<name> SOURCES ... [DEPS ...] [THREADS])
# One GoogleTest executable per subsystem, registered case by case with CTest.
# THREADS: some of its tests run the acquisition thread, a thread pool or
# threads of their own.
function(orv_tests name)
  if(NOT ORV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "THREADS" "" "SOURCES;DEPS" ${ARGN})
  set(labels unit)
  if(ARG_THREADS)
    set(labels threads)
    add_dependencies(orv_thread_tests orv_${name}_tests)
  endif()
  add_executable(orv_${name}_tests ${ARG_SOURCES})
  target_link_libraries(orv_${name}_tests PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(orv_${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  orv_warnings(orv_${name}_tests)
  gtest_discover_tests(orv_${name}_tests
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${labels})
endfunction()

# orv_benchmark(<name> SOURCES ... [DEPS ...])
function(orv_benchmark name)
  if(NOT ORV_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(orv_${name}_bench ${ARG_SOURCES})
  target_link_libraries(orv_${name}_bench PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  orv_warnings(orv_${name}_bench)
endfunction()

# orv_fuzzer(<name> SOURCES ... [DEPS ...] [RUNS n])
# A libFuzzer target orv_<name>_fuzzer (clang only, configure with
# -DORV_BUILD_FUZZERS=ON) and a short CTest run of it, so every reader that
# takes outside files is fuzzed a little on every test run.
function(orv_fuzzer name)
  if(NOT ORV_BUILD_FUZZERS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "RUNS" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_RUNS)
    set(ARG_RUNS 20000)
  endif()
  add_executable(orv_${name}_fuzzer ${ARG_SOURCES})
  target_link_libraries(orv_${name}_fuzzer PRIVATE ${ARG_DEPS})
  target_compile_options(orv_${name}_fuzzer PRIVATE -fsanitize=fuzzer)
  target_link_options(orv_${name}_fuzzer PRIVATE -fsanitize=fuzzer)
  orv_warnings(orv_${name}_fuzzer)
  add_dependencies(orv_fuzzers orv_${name}_fuzzer)
  # Seeds, when the folder has them: <source dir>/fuzz/<name>_corpus. The run
  # explores from them in a copy, so the tree is never written.
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${name}_corpus)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  if(ORV_BUILD_TESTS)
    add_test(NAME fuzz_${name}
             COMMAND ${CMAKE_COMMAND} -DFUZZER=$<TARGET_FILE:orv_${name}_fuzzer> -DRUNS=${ARG_RUNS}
                     -DSEEDS=${corpus} -DWORK=${work} -P ${PROJECT_SOURCE_DIR}/cmake/RunFuzzer.cmake)
    set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz)
  endif()
endfunction()

# orv_program_file(<file>)
# A file the programs load from their program directory. It is placed beside
# the executables (unless it is produced there) and installed into the
# program directory, so a new program file needs this one line and nothing
# else. The target orv_program_file_<name> builds it.
function(orv_program_file file)
  get_filename_component(name ${file} NAME)
  set(placed ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name})
  if(NOT file STREQUAL placed)
    add_custom_command(
      OUTPUT ${placed}
      COMMAND ${CMAKE_COMMAND} -E copy ${file} ${placed}
      DEPENDS ${file}
      COMMENT "Placing ${name} beside the executables")
  endif()
  string(MAKE_C_IDENTIFIER ${name} id)
  add_custom_target(orv_program_file_${id} ALL DEPENDS ${placed})
  install(FILES ${placed} DESTINATION ${ORV_INSTALL_PROGRAM_DIR})
endfunction()
