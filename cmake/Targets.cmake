# How every target of ours is made: one warning set, libraries of a folder's sources,
# and one test executable per folder of tests.

# The warning set of every target we build, and the library's checked functions in
# optimised builds (a Debian package is expected to have them); STRICT adds the check
# that the numeric core keeps clean, where a silent narrowing would change a shown digit.
function(quorbel_warnings target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "STRICT" "" "")
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                         $<$<BOOL:${QUORBEL_WERROR}>:-Werror>)
  target_compile_definitions(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  if(arg_STRICT)
    target_compile_options(${target} PRIVATE -Wconversion)
  endif()
endfunction()

# quorbel_tests(<name> [<library>...] [SOURCES <file>...] [STRICT])
# One GoogleTest executable made of the calling folder's *_test.cpp files and SOURCES,
# linked to the libraries; ctest runs each of its tests. Nothing without GoogleTest.
function(quorbel_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "STRICT" "" "SOURCES")
  if(NOT QUORBEL_GTEST)
    return()
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT tests)
    return()
  endif()
  add_executable(${name} ${tests} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} GTest::gtest GTest::gtest_main)
  # For the tests that run the real program or read files of the tree.
  target_compile_definitions(${name} PRIVATE
    QUORBEL_BINARY="$<TARGET_FILE:quorbel>"
    QUORBEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_dependencies(${name} quorbel)
  if(arg_STRICT)
    quorbel_warnings(${name} STRICT)
  else()
    quorbel_warnings(${name})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# quorbel_library(<name> [<dependency>...] [TEST_LIBRARIES <library>...] [STRICT])
# A library of the calling folder's sources (all but tests, fuzzers and main.cpp), and
# <name>_tests of its *_test.cpp files, linked to the library and TEST_LIBRARIES.
function(quorbel_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "STRICT" "" "TEST_LIBRARIES")
  set(strict)
  if(arg_STRICT)
    set(strict STRICT)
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
  quorbel_tests(${name}_tests ${name} ${arg_TEST_LIBRARIES} ${strict})
endfunction()
