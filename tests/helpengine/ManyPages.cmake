# SPDX-License-Identifier: MIT
# cmake -DOUT=folder -DCOUNT=n -P ManyPages.cmake
# A chmcmd project of COUNT small pages and their contents, for a help file
# whose compressed section holds many objects.
if(NOT OUT OR NOT COUNT)
  message(FATAL_ERROR "usage: cmake -DOUT=folder -DCOUNT=n -P ManyPages.cmake")
endif()
file(MAKE_DIRECTORY "${OUT}")
set(files)
set(contents "<ul>\n")
math(EXPR last "${COUNT} - 1")
foreach(page RANGE ${last})
  file(WRITE "${OUT}/p${page}.html" "<p>Page ${page} of many.</p>\n")
  string(APPEND files "p${page}.html\n")
  string(APPEND contents "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"${page}\">"
                         "<param name=\"Local\" value=\"p${page}.html\"></object>\n")
endforeach()
file(WRITE "${OUT}/many.hhc" "${contents}</ul>\n")
file(WRITE "${OUT}/many.hhp"
  "[OPTIONS]\nCompiled file=many.chm\nContents file=many.hhc\nDefault topic=p0.html\n\n[FILES]\n${files}")
