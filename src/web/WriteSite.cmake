# SPDX-License-Identifier: MIT
# Writes the site: the page, the module, the icons, the rules pages with
# their contents as a page of links, and the service worker that keeps them
# all for playing offline. Run by the build (cmake/WebBuild.cmake) with
# SITE, PAGE, MODULE, ART, HELP (the made contents and project), HELP_PAGES
# (full paths) and PICTURES ('|' between entries), VERSION, and NAMES (the
# host's tarvel-web-names, which prints the program's names from the texts
# table).
string(REPLACE "|" ";" HELP_PAGES "${HELP_PAGES}")
string(REPLACE "|" ";" PICTURES "${PICTURES}")
file(REMOVE_RECURSE "${SITE}")
file(MAKE_DIRECTORY "${SITE}/help/images")

# The page's title and the manifest's names, as the texts table has them.
execute_process(COMMAND "${NAMES}" OUTPUT_VARIABLE names COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "^([^\n]+)\n([^\n]+)\n$" names "${names}")
if(NOT names)
  message(FATAL_ERROR "${NAMES} printed no title and short name")
endif()
set(title "${CMAKE_MATCH_1}")
set(short_name "${CMAKE_MATCH_2}")
foreach(name IN ITEMS title short_name)
  set(json "${${name}}")
  string(REPLACE "\\" "\\\\" json "${json}")
  string(REPLACE "\"" "\\\"" json "${json}")
  set(json_${name} "${json}")
endforeach()
set(TITLE "${title}")
string(REPLACE "&" "&amp;" TITLE "${TITLE}")
string(REPLACE "<" "&lt;" TITLE "${TITLE}")
set(NAME "${json_title}")
set(SHORT_NAME "${json_short_name}")
configure_file("${PAGE}/index.html.in" "${SITE}/index.html" @ONLY)
configure_file("${PAGE}/manifest.webmanifest.in" "${SITE}/manifest.webmanifest" @ONLY)
file(COPY "${PAGE}/tarvel.css" DESTINATION "${SITE}")
file(COPY "${MODULE}/start.js" "${MODULE}/tarvel.js" "${MODULE}/tarvel.wasm" DESTINATION "${SITE}")
file(COPY_FILE "${ART}/tarvel.png" "${SITE}/icon-32.png")
file(COPY_FILE "${ART}/icon-192.png" "${SITE}/icon-192.png")
file(COPY_FILE "${ART}/icon-512.png" "${SITE}/icon-512.png")
# Where a browser looks for the icon of a page that names none (the rules pages).
file(COPY_FILE "${ART}/favicon.ico" "${SITE}/favicon.ico")
# The pages as written, each given the policy of a page with no script: its
# own stylesheet and pictures, nothing else.
set(help_policy "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'self'; img-src 'self'\">")
foreach(page IN LISTS HELP_PAGES)
  cmake_path(GET page FILENAME name)
  if(page MATCHES "\\.html$")
    file(READ "${page}" text)
    string(REPLACE "<meta charset=\"utf-8\">" "<meta charset=\"utf-8\">\n${help_policy}" text "${text}")
    file(WRITE "${SITE}/help/${name}" "${text}")
  else()
    file(COPY "${page}" DESTINATION "${SITE}/help")
  endif()
endforeach()
file(COPY ${PICTURES} DESTINATION "${SITE}/help/images")

# The contents, from the same sitemap the CHM carries: a heading without a
# page is a plain entry, nested lists stay nested.
file(STRINGS "${HELP}/tarvel.hhp" title_line REGEX "^Title=" ENCODING UTF-8)
string(REGEX REPLACE "^Title=" "" title "${title_line}")
string(REPLACE "&" "&amp;" title "${title}")
string(REPLACE "\"" "&quot;" title "${title}")
string(REPLACE "<" "&lt;" title "${title}")
# Read whole: a ';' (of "&quot;") would split a line of file(STRINGS).
file(READ "${HELP}/contents.hhc" sitemap)
string(REPLACE ";" "<semicolon>" sitemap "${sitemap}")
string(REPLACE "\n" ";" sitemap "${sitemap}")
set(list "")
set(name "")
set(local "")
foreach(line IN LISTS sitemap)
  string(STRIP "${line}" line)
  if(line MATCHES "^<ul>")
    string(APPEND list "<ul>\n")
  elseif(line MATCHES "^</ul>")
    string(APPEND list "</ul>\n")
  elseif(line MATCHES "<param name=\"Name\" value=\"([^\"]*)\">")
    set(name "${CMAKE_MATCH_1}")
  elseif(line MATCHES "<param name=\"Local\" value=\"([^\":]*)\">")
    set(local "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^</object>")
    if(local STREQUAL "")
      string(APPEND list "<li>${name}\n")
    else()
      string(APPEND list "<li><a href=\"${local}\">${name}</a>\n")
    endif()
    set(name "")
    set(local "")
  endif()
endforeach()
string(REPLACE "<semicolon>" ";" list "${list}")
file(WRITE "${SITE}/help/contents.html" "<!DOCTYPE html>
<html lang=\"ru\">
<head>
<meta charset=\"utf-8\">
${help_policy}
<title>${title}</title>
<link rel=\"stylesheet\" type=\"text/css\" href=\"help.css\">
</head>
<body>
<h1>${title}</h1>
${list}</body>
</html>
")

# The service worker names every file of the site and a cache that changes
# whenever any of them does, so that a new build replaces the old one whole.
file(GLOB_RECURSE files RELATIVE "${SITE}" "${SITE}/*")
list(SORT files)
set(digests "")
set(names "")
foreach(file IN LISTS files)
  file(SHA256 "${SITE}/${file}" digest)
  string(APPEND digests "${digest} ${file}\n")
  string(APPEND names "  './${file}',\n")
endforeach()
string(SHA256 site_digest "${digests}")
string(SUBSTRING "${site_digest}" 0 16 site_digest)
set(CACHE_NAME "tarvel-${VERSION}-${site_digest}")
set(FILES "  './',\n${names}")
configure_file("${PAGE}/sw.js.in" "${SITE}/sw.js" @ONLY)
