# SPDX-License-Identifier: MIT
# The Windows programs: the game with its Win32 front-end, tarvel-deal and
# tarvel-solve, from the same plain-C++ sources as on Linux. What is drawn or
# compiled at build time comes from host programs built natively beforehand
# (scripts/build-windows.sh builds them and passes their paths).
set(TARVEL_HOST_CARDART "" CACHE FILEPATH "The native tarvel-cardart")
set(TARVEL_HOST_VERSIONBLOCK "" CACHE FILEPATH "The native tarvel-versionblock")
set(TARVEL_HELP_FILE "" CACHE FILEPATH "help.chm as the native build compiled it")
foreach(setting TARVEL_HOST_CARDART TARVEL_HOST_VERSIONBLOCK TARVEL_HELP_FILE)
  if(NOT EXISTS "${${setting}}")
    message(FATAL_ERROR "${setting} must name an existing file (scripts/build-windows.sh sets it)")
  endif()
endforeach()

enable_language(RC)
# The Windows checks (tests/windows) are CTest's, run under Wine.
enable_testing()
# Every program tells Windows it needs no terminal-server compatibility shims.
string(APPEND CMAKE_EXE_LINKER_FLAGS " -Wl,--tsaware")
include(GNUInstallDirs)

# Everything lands beside the game, as the installer and the zip take it.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/out")
set(TARVEL_GAME_DIR "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")

add_subdirectory(src/layout)
add_subdirectory(src/texts)
add_subdirectory(src/engine)
add_subdirectory(src/scene)
add_subdirectory(src/form)
add_subdirectory(programs/deal)
add_subdirectory(programs/solve)
add_subdirectory(src/win32)
add_subdirectory(tests/windows)

# The command-line tools print what they print on Linux, byte for byte.
foreach(tool tarvel-deal tarvel-solve)
  target_sources(${tool} PRIVATE "${PROJECT_SOURCE_DIR}/src/win32/BinaryStreams.cpp")
endforeach()

tarvel_link_warnings("${PROJECT_SOURCE_DIR}")
