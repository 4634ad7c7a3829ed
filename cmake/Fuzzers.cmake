# The libFuzzer targets of tests/fuzz, built with clang as a project of their
# own (the main build may use another compiler), and a short bounded run of
# each in CTest ("fuzz_short", a few seconds per target).
option(WANDORA_WITH_FUZZ "Build the libFuzzer targets with clang and run them briefly in CTest" ON)
find_program(WANDORA_CLANGXX NAMES clang++ clang++-14)
if(WANDORA_WITH_FUZZ AND WANDORA_CLANGXX)
  include(ExternalProject)
  set(WANDORA_FUZZ_DIR ${CMAKE_BINARY_DIR}/fuzz)
  set(WANDORA_FUZZ_ARGS -G ${CMAKE_GENERATOR} -DCMAKE_CXX_COMPILER=${WANDORA_CLANGXX}
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWANDORA_SOURCE_DIR=${CMAKE_SOURCE_DIR})
  if(CCACHE_PROGRAM)
    list(APPEND WANDORA_FUZZ_ARGS -DCMAKE_CXX_COMPILER_LAUNCHER=${CCACHE_PROGRAM})
  endif()
  ExternalProject_Add(wandora_fuzzers
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/tests/fuzz
    BINARY_DIR ${WANDORA_FUZZ_DIR}
    CMAKE_ARGS ${WANDORA_FUZZ_ARGS}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
  add_test(NAME fuzz_short
    COMMAND ${CMAKE_SOURCE_DIR}/tests/fuzz/run_short.sh ${WANDORA_FUZZ_DIR} ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus 5)
  set_tests_properties(fuzz_short PROPERTIES LABELS fuzz TIMEOUT 300)
else()
  message(STATUS "clang++ not found or fuzzing switched off: fuzzers not built")
endif()
