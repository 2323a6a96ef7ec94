# How every target of ours is made: one warning set, libraries of a folder's sources,
# and one test executable per folder of tests.

# The flags every target of ours builds and links with, on one interface target rather
# than on the whole directory, so that a packager's own CMAKE_CXX_FLAGS stay in charge of
# everything else.
add_library(quorbel_build_flags INTERFACE)
# Debug information names the build folder; mapped away, the program's bytes (its build
# ID, and so the package's bytes) do not depend on the folder it was built in.
target_compile_options(quorbel_build_flags INTERFACE
                       -fdebug-prefix-map=${PROJECT_BINARY_DIR}=.)
if(QUORBEL_FUZZ)
  target_compile_options(quorbel_build_flags INTERFACE
                         -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(quorbel_build_flags INTERFACE -fsanitize=address,undefined)
endif()
if(QUORBEL_SANITIZE)
  target_compile_options(quorbel_build_flags INTERFACE -fsanitize=address,undefined
                         -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(quorbel_build_flags INTERFACE -fsanitize=address,undefined)
endif()
# The library's checked functions in optimised builds (a Debian package is expected to
# have them), unless the flags already choose a level: a second definition would be a
# warning, and so an error.
set(all_flags "${CMAKE_CXX_FLAGS}")
foreach(config DEBUG RELEASE RELWITHDEBINFO MINSIZEREL)
  string(APPEND all_flags " ${CMAKE_CXX_FLAGS_${config}}")
endforeach()
if(NOT all_flags MATCHES "_FORTIFY_SOURCE")
  target_compile_definitions(quorbel_build_flags INTERFACE
                             $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()

# The language, the warning set and the flags above for every target we build; STRICT
# adds the check that the numeric core keeps clean, where a silent narrowing would
# change a shown digit.
function(quorbel_warnings target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "STRICT" "" "")
  set_target_properties(${target} PROPERTIES CXX_STANDARD 20 CXX_STANDARD_REQUIRED ON
                                             CXX_EXTENSIONS OFF)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                         $<$<BOOL:${QUORBEL_WERROR}>:-Werror>)
  target_link_libraries(${target} PRIVATE quorbel_build_flags)
  if(arg_STRICT)
    target_compile_options(${target} PRIVATE -Wconversion)
  endif()
endfunction()

# quorbel_tests(<name> [<library>...] [SOURCES <file>...] [STRICT] [RUNS_PROGRAM])
# One GoogleTest executable made of the calling folder's *_test.cpp files and SOURCES,
# linked to the libraries; ctest runs each of its tests. Nothing without GoogleTest.
# RUNS_PROGRAM: its tests run the real program, so it waits for it and knows its path;
# the others build as soon as their own libraries are made.
function(quorbel_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "STRICT;RUNS_PROGRAM" "" "SOURCES")
  if(NOT QUORBEL_GTEST)
    return()
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT tests)
    return()
  endif()
  add_executable(${name} ${tests} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} GTest::gtest GTest::gtest_main)
  # For the tests that read files of the tree.
  target_compile_definitions(${name} PRIVATE QUORBEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(arg_RUNS_PROGRAM)
    target_compile_definitions(${name} PRIVATE QUORBEL_BINARY="$<TARGET_FILE:quorbel>")
    add_dependencies(${name} quorbel)
  endif()
  if(arg_STRICT)
    quorbel_warnings(${name} STRICT)
  else()
    quorbel_warnings(${name})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# quorbel_library(<name> [<dependency>...] [TEST_LIBRARIES <library>...] [TESTS <name>]
#                 [STRICT] [RUNS_PROGRAM])
# A library of the calling folder's sources (all but tests, fuzzers and main.cpp), and
# a test executable (<name>_tests unless TESTS names it) of its *_test.cpp files, linked
# to the library and TEST_LIBRARIES. Every folder of ours lists its sources this way.
# TEST_LIBRARIES are testkits of the folder's own floor or below (a calculator's tests
# take the frame's, not the whole program's), so that its tests build without the
# floors above it.
# RUNS_PROGRAM is passed to quorbel_tests(); STRICT applies to both.
function(quorbel_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "STRICT;RUNS_PROGRAM" "TESTS" "TEST_LIBRARIES")
  if(NOT arg_TESTS)
    set(arg_TESTS ${name}_tests)
  endif()
  set(strict)
  if(arg_STRICT)
    set(strict STRICT)
  endif()
  set(runs_program)
  if(arg_RUNS_PROGRAM)
    set(runs_program RUNS_PROGRAM)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "(_test|_fuzz|/main)\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    # Headers are named from the root of the tree: "numbers/wide.h".
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    quorbel_warnings(${name} ${strict})
    target_link_libraries(${name} PUBLIC ${arg_UNPARSED_ARGUMENTS})
  else()
    add_library(${name} INTERFACE)  # nothing written here yet
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${arg_UNPARSED_ARGUMENTS})
  endif()
  quorbel_tests(${arg_TESTS} ${name} ${arg_TEST_LIBRARIES} ${strict} ${runs_program})
endfunction()
