# SPDX-License-Identifier: MIT
# cmake -DCHECKER=CheckLinks.cmake -DPROJECT_READER=HelpProject.cmake -DFIXTURES=link-fixtures
#       -P CheckLinksTest.cmake
# The help link check on a page that stays inside its folder (passes) and on
# pages that leave it in every way a page can (fails, naming each link),
# each folder's files listed by its project as the build lists the game's.
include("${PROJECT_READER}")
set(expected
  "pages/bad.html: \"..\\..\\leak.css\""
  "pages/bad.html: \"../../secret.png\""
  "pages/bad.html: \"/etc/hostname\""
  "pages/bad.html: \"file:///etc/passwd\""
  "pages/bad.html: \"../../../etc/shadow\""
  "pages/bad.html: \"ms-its:help.chm::/../outside.html\""
  "pages/bad.html: \"%2e%2e/%2E%2E/encoded.png\""
  "pages/bad.css: \"../../../style-picture.png\""
  "pages/bad.css: \"../../imported.css\""
  "contents.hhc: \"../sitemap-page.html\"")

tarvel_help_project("${FIXTURES}/good/tarvel.hhp" sources pictures linking)
execute_process(
  COMMAND "${CMAKE_COMMAND}" -DROOT=${FIXTURES}/good "-DFILES=${linking}" -P "${CHECKER}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pages inside their folder were refused:\n${output}")
endif()

tarvel_help_project("${FIXTURES}/bad/tarvel.hhp" sources pictures linking)
execute_process(
  COMMAND "${CMAKE_COMMAND}" -DROOT=${FIXTURES}/bad "-DFILES=${linking}" -P "${CHECKER}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "pages linking out of their folder were let through")
endif()
foreach(line IN LISTS expected)
  string(FIND "${output}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "not named: ${line}\nin:\n${output}")
  endif()
endforeach()
foreach(inside "../inside.html" "example.org" "not-a-link")
  string(FIND "${output}" "${inside}" at)
  if(NOT at LESS 0)
    message(FATAL_ERROR "refused though it stays inside: ${inside}\nin:\n${output}")
  endif()
endforeach()
