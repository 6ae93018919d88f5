# SPDX-License-Identifier: MIT
# cmake -DINPUT=... -DOUTPUT=... -DICONV=... -P ToCp1251.cmake: INPUT (UTF-8)
# as Windows-1251, its charset declaration changed to match.
file(READ "${INPUT}" text)
string(REPLACE "charset=\"utf-8\"" "charset=\"windows-1251\"" text "${text}")
string(REPLACE "charset=utf-8" "charset=windows-1251" text "${text}")
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${OUTPUT}.utf8" "${text}")
execute_process(COMMAND "${ICONV}" -f UTF-8 -t CP1251 "${OUTPUT}.utf8"
                OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE failed)
file(REMOVE "${OUTPUT}.utf8")
if(failed)
  message(FATAL_ERROR "${INPUT} holds a character Windows-1251 lacks")
endif()
