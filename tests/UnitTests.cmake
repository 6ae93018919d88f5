# SPDX-License-Identifier: MIT
# The tests of the toolkit-free layers (layout, texts, engine, scene, form),
# written once with googletest and built by both builds: the Linux build runs
# each program natively as `<folder>_<concept>`; the Windows build runs the
# same program under Wine as `windows.<folder>_<concept>` (tests/windows),
# one wine start a program, whatever its number of cases; the browser build
# compiles it with emscripten and runs it under Node as `web.<folder>_<concept>`
# (tests/web).

if(CMAKE_SYSTEM_NAME MATCHES "^(Windows|Emscripten)$")
  # Debian's googletest sources (the `googletest` package), built here with
  # MinGW-w64 or emscripten: it is no code of ours, so without our warnings.
  set(TARVEL_GOOGLETEST_SOURCE "/usr/src/googletest/googletest" CACHE PATH "googletest's sources, for the cross builds")
  if(NOT EXISTS "${TARVEL_GOOGLETEST_SOURCE}/src/gtest-all.cc")
    message(FATAL_ERROR "TARVEL_GOOGLETEST_SOURCE holds no googletest sources (scripts/install-deps.sh --windows or --web installs them)")
  endif()
  add_library(tarvel_googletest STATIC EXCLUDE_FROM_ALL
              "${TARVEL_GOOGLETEST_SOURCE}/src/gtest-all.cc" "${TARVEL_GOOGLETEST_SOURCE}/src/gtest_main.cc")
  target_include_directories(tarvel_googletest SYSTEM PUBLIC "${TARVEL_GOOGLETEST_SOURCE}/include")
  target_include_directories(tarvel_googletest PRIVATE "${TARVEL_GOOGLETEST_SOURCE}")
  target_compile_options(tarvel_googletest PRIVATE -w)
  set_target_properties(tarvel_googletest PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
  set(tarvel_googletest tarvel_googletest)
  # Built by scripts/test-windows.sh and scripts/test-web.sh with the other
  # programs the checks run.
  add_custom_target(tarvel-unit-tests)
else()
  find_package(GTest 1.10 REQUIRED)
  set(tarvel_googletest GTest::gtest_main)
endif()

# tarvel_add_unit_test(name SOURCES... LIBS...): one googletest program, one
# test on each platform.
function(tarvel_add_unit_test name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} ${tarvel_googletest})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/fixtures")
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON
                          CROSSCOMPILING_EMULATOR "bash;${PROJECT_SOURCE_DIR}/tests/windows/wine/run.sh")
    add_dependencies(tarvel-unit-tests ${name})
    tarvel_windows_check(${name} COMMAND ${name})
  elseif(CMAKE_SYSTEM_NAME STREQUAL "Emscripten")
    # A program Node runs whole: main's return is the exit status. Linked
    # without the optimiser's passes (the code is compiled optimised): a test
    # need not be small, and they took most of the build's time.
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    target_link_options(${name} PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -O0)
    add_dependencies(tarvel-unit-tests ${name})
    tarvel_web_check(${name} COMMAND ${TARVEL_NODE} "$<TARGET_FILE:${name}>")
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
endfunction()
