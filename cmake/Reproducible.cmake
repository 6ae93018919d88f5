# SPDX-License-Identifier: MIT
# What makes two builds of one commit give the same bytes, wherever and
# whenever they run (scripts/check-reproducible.sh checks it):
# - no folder of the build in the files: paths in debug information and in
#   __FILE__ are written relative to the source tree;
# - no clock: the Windows linker writes no time stamp into the PE header (the
#   header's field is 0; nothing the game does reads it).
# Time stamps that tools write into files (help.chm, archives, the package)
# come from SOURCE_DATE_EPOCH, set from the last commit where it is unset.
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.")
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${PROJECT_BINARY_DIR}" NORMALIZE binary_inside_source)
if(NOT binary_inside_source)
  add_compile_options("-ffile-prefix-map=${PROJECT_BINARY_DIR}=build")
endif()
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  add_link_options(-Wl,--no-insert-timestamp)
endif()

# SOURCE_DATE_EPOCH for the steps of the build that stamp a time: from the
# environment, else the last commit's time, else 0 outside a git checkout.
set(TARVEL_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(TARVEL_SOURCE_DATE_EPOCH STREQUAL "")
  execute_process(COMMAND git log -1 --format=%ct
                  WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                  OUTPUT_VARIABLE TARVEL_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE git_failed ERROR_QUIET)
  if(git_failed OR NOT TARVEL_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    set(TARVEL_SOURCE_DATE_EPOCH 0)
  endif()
endif()

# Every command the build runs sees that time too, so that a tool which
# stamps its output from SOURCE_DATE_EPOCH, as Qt's rcc does each file of a
# resource (else with the file's own time, which is when the build drew it),
# writes the same bytes in every build.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${TARVEL_SOURCE_DATE_EPOCH}")
