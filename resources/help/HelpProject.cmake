# SPDX-License-Identifier: MIT
# tarvel_help_project(PROJECT SOURCES PICTURES LINKING): what a chmcmd
# project (.hhp) puts into its help file, read once for the build and for
# the test of its link check. SOURCES: the project, the contents and index
# its options name and every file of its [FILES] but the drawn pictures;
# PICTURES: NAME for each images/NAME.png, drawn by the build; LINKING:
# every source a link can be written in, which the link check reads.
function(tarvel_help_project project sources_var pictures_var linking_var)
  file(STRINGS "${project}" project_lines)
  cmake_path(GET project FILENAME project_name)
  set(sources "${project_name}")
  set(pictures)
  set(linking)
  set(section)
  foreach(line IN LISTS project_lines)
    string(STRIP "${line}" line)
    if(line MATCHES "^\\[(.*)\\]$")
      set(section "${CMAKE_MATCH_1}")
    elseif(section STREQUAL "OPTIONS" AND line MATCHES "^(Contents|Index) file=(.+)$")
      list(APPEND sources "${CMAKE_MATCH_2}")
      list(APPEND linking "${CMAKE_MATCH_2}")
    elseif(section STREQUAL "FILES" AND line MATCHES "^images/(.+)\\.png$")
      list(APPEND pictures "${CMAKE_MATCH_1}")
    elseif(section STREQUAL "FILES" AND NOT line STREQUAL "")
      list(APPEND sources "${line}")
      list(APPEND linking "${line}")
    endif()
  endforeach()
  set(${sources_var} "${sources}" PARENT_SCOPE)
  set(${pictures_var} "${pictures}" PARENT_SCOPE)
  set(${linking_var} "${linking}" PARENT_SCOPE)
endfunction()
