# qm_library(name DIRS d1 d2 ... LINKS l1 l2 ...): a static library of every .cpp in the folders.
# Globbing keeps one folder = one library without a list to maintain.
function(qm_library name)
  cmake_parse_arguments(QL "" "" "DIRS;LINKS" ${ARGN})
  set(srcs)
  foreach(d ${QL_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${QL_LINKS} PRIVATE qm_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${QL_LINKS})
  endif()
endfunction()

# qm_batches(target size [files...]): the target's files compile `size` to a compile, the files named alone.
# Most of a file's compile is the headers it shares with its neighbours, so a batch costs little more than
# one file; the largest compile alone, so that every batch, of the program and of the test suites, stays
# under 600 MiB (the build fails a compile that passes QM_COMPILE_MEMORY_LIMIT; see cmake/compile-memory).
# A batch never mixes folders: a file added to or taken from one folder changes only that folder's batches,
# so only they compile again. With QM_BATCHES off every file compiles alone, which is how a missing include
# or two same-named helpers of different files show.
function(qm_batches target size)
  if(NOT TARGET ${target} OR NOT QM_BATCHES)
    return()
  endif()
  set(alone)
  foreach(f ${ARGN})
    get_filename_component(f ${f} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND alone ${f})
  endforeach()
  get_target_property(base ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(byFolder)
  foreach(f ${sources})
    get_filename_component(path ${f} ABSOLUTE BASE_DIR ${base})
    if(NOT path MATCHES "\\.cpp$" OR path IN_LIST alone)
      continue()
    endif()
    get_filename_component(folder ${path} DIRECTORY)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
    endif()
    math(EXPR batch "${count_${key}} / ${size}")
    math(EXPR count_${key} "${count_${key}} + 1")
    set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${key}_${batch})
  endforeach()
  # Files without a group (those named alone, and any added later) compile on their own.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# qm_test_suite(name DIR d [ALSO dirs...] [EXCEPT dirs...] [PCH headers... | PCH_FROM suite] LINKS ...): one
# GoogleTest executable per tests/ folder; ALSO adds the tests of other folders, EXCEPT leaves out sub-folders
# that another suite builds, PCH names the headers nearly every test of the suite parses (default:
# GoogleTest's and the JSON library's), PCH_FROM takes another suite's, built with the same flags.
function(qm_test_suite name)
  cmake_parse_arguments(QT "" "DIR;PCH_FROM" "LINKS;ALSO;EXCEPT;PCH" ${ARGN})
  if(NOT QT_PCH)
    set(QT_PCH <gtest/gtest.h> <nlohmann/json.hpp>)
  endif()
  file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${QT_DIR}/*.cpp)
  foreach(d ${QT_ALSO})
    file(GLOB_RECURSE more CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${d}/*.cpp)
    list(APPEND s ${more})
  endforeach()
  foreach(d ${QT_EXCEPT})
    list(FILTER s EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/tests/${d}/")
  endforeach()
  # A sub-folder with a CMakeLists.txt of its own builds its own targets (helper programs and libraries).
  file(GLOB_RECURSE own CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${QT_DIR}/*/CMakeLists.txt)
  foreach(f ${own})
    get_filename_component(d ${f} DIRECTORY)
    list(FILTER s EXCLUDE REGEX "^${d}/")
  endforeach()
  if(NOT s)
    return()
  endif()
  add_executable(${name} ${s})
  target_link_libraries(${name} PRIVATE ${QT_LINKS} GTest::gtest GTest::gmock GTest::gtest_main qm_warnings)
  # Tests are compiled far more often than they run long: light optimisation halves their compile time and
  # keeps them debuggable. The headers they all parse are parsed once per suite.
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(${name} PRIVATE -Og)
  endif()
  if(QT_PCH_FROM)
    target_precompile_headers(${name} REUSE_FROM ${QT_PCH_FROM})
  else()
    target_precompile_headers(${name} PRIVATE ${QT_PCH})
  endif()
  target_compile_definitions(${name} PRIVATE
    QM_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QM_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
    QM_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
