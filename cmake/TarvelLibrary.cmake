# SPDX-License-Identifier: MIT
# tarvel_add_library(name [SHARED|MODULE|OBJECT|INTERFACE] [QT] SOURCES...)
# A library of ours, static unless told. Below src/ it is included from src/
# ("engine/Board.h"); elsewhere (programs, generators, tests, benchmarks) by
# its headers' bare names from its own folder. Plain C++ unless QT is given,
# so that Qt's code generators leave it alone.
function(tarvel_add_library name)
  cmake_parse_arguments(arg "SHARED;MODULE;OBJECT;INTERFACE;QT" "" "SOURCES" ${ARGN})
  set(kind STATIC)
  foreach(candidate SHARED MODULE OBJECT INTERFACE)
    if(arg_${candidate})
      set(kind ${candidate})
    endif()
  endforeach()
  add_library(${name} ${kind} ${arg_SOURCES})

  set(scope PUBLIC)
  if(kind STREQUAL "INTERFACE")
    set(scope INTERFACE)
  endif()
  set(src "${PROJECT_SOURCE_DIR}/src")
  cmake_path(IS_PREFIX src "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE below_src)
  if(below_src)
    target_include_directories(${name} ${scope} "${src}")
  else()
    target_include_directories(${name} ${scope} "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()

  if(NOT arg_QT AND NOT kind STREQUAL "INTERFACE")
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  endif()
endfunction()
