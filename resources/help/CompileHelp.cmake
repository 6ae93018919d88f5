# SPDX-License-Identifier: MIT
# cmake -DCHMCMD=chmcmd -DHELP_CHM=tarvel-help-chm -DEPOCH=SECONDS
#       -DSTAGE=FOLDER -DOUTPUT=FILE -P CompileHelp.cmake
# Compiles the staged project FOLDER/tarvel.hhp into FILE: chmcmd's help.chm
# with its header mended and its time stamps those of EPOCH. The build runs
# it, and so does the test that two runs give the same bytes.
foreach(argument CHMCMD HELP_CHM EPOCH STAGE OUTPUT)
  if(NOT DEFINED ${argument})
    message(FATAL_ERROR "CompileHelp.cmake: -D${argument}= missing")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${STAGE}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${ARGN}: ${failed}")
  endif()
endfunction()

file(REMOVE "${STAGE}/help.chm")
run("${CHMCMD}" --no-html-scan --verbosity 0 tarvel.hhp)
if(NOT EXISTS "${STAGE}/help.chm")
  message(FATAL_ERROR "chmcmd wrote no help.chm in ${STAGE}")
endif()
# chmcmd writes the header's first GUID in the second's place too,
run("${HELP_CHM}" mend-header "${STAGE}/help.chm")
# and stamps the file with the time of day it ran.
run("${HELP_CHM}" set-time "${STAGE}/help.chm" "${EPOCH}")
file(COPY_FILE "${STAGE}/help.chm" "${OUTPUT}")
