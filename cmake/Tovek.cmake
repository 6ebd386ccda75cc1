# Helpers shared by every target of the project.

# Warnings are errors in our own code.
function(tovek_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# One static library per folder: every .cpp below it, headers beside them.
# It exports its own folder only, so a file sees the headers of the libraries
# it links and no others.
function(tovek_library name)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
  tovek_warnings(${name})
endfunction()

# One test program: every .cpp of the SOURCES folders (default: the current
# one) with the shared fixtures and the test main of its kind (CONSOLE: a
# QCoreApplication and no widgets; otherwise the program's own application
# on the offscreen platform).  ctest runs each test suite as an entry of its
# own, in a working folder of its own, so that `ctest -j` runs them side by side.
function(tovek_add_test name)
  cmake_parse_arguments(ARG "CONSOLE" "" "SOURCES;LINK" ${ARGN})
  if(NOT ARG_SOURCES)
    set(ARG_SOURCES .)
  endif()
  set(sources "")
  foreach(dir ${ARG_SOURCES})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  add_executable(${name} ${sources})
  if(ARG_CONSOLE)
    target_link_libraries(${name} PRIVATE tovek_testmain_console ${ARG_LINK})
  else()
    target_link_libraries(${name} PRIVATE tovek_testmain_gui ${ARG_LINK})
  endif()
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
  tovek_warnings(${name})
  tovek_test_suites(suites ${sources})
  foreach(suite ${suites})
    set(workdir ${CMAKE_CURRENT_BINARY_DIR}/run/${name}/${suite})
    file(MAKE_DIRECTORY ${workdir})
    add_test(NAME ${name}.${suite} COMMAND ${name} --gtest_brief=1 "--gtest_filter=${suite}.*:*/${suite}.*:${suite}/*"
             WORKING_DIRECTORY ${workdir})
    set_tests_properties(${name}.${suite} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;TOVEK_DATA_DIR=${PROJECT_SOURCE_DIR}/data")
  endforeach()
endfunction()

# The test suites that `sources` define (TEST, TEST_F, TEST_P, TYPED_TEST).
function(tovek_test_suites out)
  set(suites "")
  foreach(src ${ARGN})
    if(src MATCHES "\\.cpp$")
      file(STRINGS ${src} lines REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\(")
      foreach(line ${lines})
        string(REGEX REPLACE "^[A-Z_]+\\(([A-Za-z0-9_]+).*" "\\1" suite "${line}")
        list(APPEND suites ${suite})
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  set(${out} ${suites} PARENT_SCOPE)
endfunction()
