# SPDX-License-Identifier: MIT
# cmake -DROOT=folder -DFILES="page.html;contents.hhc;..." -P CheckLinks.cmake
# Fails, naming each page and link, when a link or picture of a help page
# reaches outside ROOT: chmcmd packs whatever a page reaches, so a page
# linking to ../../something would put a file of the build machine into
# help.chm. Web and mail links are not packed and may go anywhere; a local
# file by absolute path or another scheme never may.
cmake_minimum_required(VERSION 3.20)

if(NOT ROOT OR NOT FILES)
  message(FATAL_ERROR "usage: cmake -DROOT=folder -DFILES=\"a.html;b.hhc\" -P CheckLinks.cmake")
endif()

# Each link of `text`, whatever the case of the attribute: href, src,
# background, a sitemap's Local, CSS url() and @import.
function(links_in text out)
  set(found)
  set(value "(\"[^\"]*\"|'[^']*'|[^ \t\r\n>]+)")
  set(patterns
    "[Hh][Rr][Ee][Ff][ \t\r\n]*=[ \t\r\n]*${value}"
    "[Ss][Rr][Cc][ \t\r\n]*=[ \t\r\n]*${value}"
    "[Bb][Aa][Cc][Kk][Gg][Rr][Oo][Uu][Nn][Dd][ \t\r\n]*=[ \t\r\n]*${value}"
    "\"[Ll][Oo][Cc][Aa][Ll]\"[ \t\r\n]+[Vv][Aa][Ll][Uu][Ee][ \t\r\n]*=[ \t\r\n]*${value}"
    "[Uu][Rr][Ll][ \t]*\\([ \t]*(\"[^\"]*\"|'[^']*'|[^)]*)\\)"
    "@[Ii][Mm][Pp][Oo][Rr][Tt][ \t]+(\"[^\"]*\"|'[^']*')")
  foreach(pattern IN LISTS patterns)
    string(REGEX MATCHALL "${pattern}" matches "${text}")
    foreach(match IN LISTS matches)
      string(REGEX REPLACE "^.*${pattern}$" "\\1" link "${match}")
      string(STRIP "${link}" link)
      string(REGEX REPLACE "^[\"']|[\"']$" "" link "${link}")
      list(APPEND found "${link}")
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Empty when `link`, written in the page `page` (a path relative to ROOT),
# stays inside ROOT; otherwise why not.
function(leaves page link out)
  set(${out} "" PARENT_SCOPE)
  # Percent-encoded dots and slashes are read as themselves by a browser.
  string(REGEX REPLACE "%2[Ee]" "." path "${link}")
  string(REGEX REPLACE "%2[Ff]" "/" path "${path}")
  string(REGEX REPLACE "%5[Cc]" "/" path "${path}")
  string(REPLACE "\\" "/" path "${path}")
  string(REGEX REPLACE "[#?].*$" "" path "${path}")
  if(path STREQUAL "")
    return()  # the page itself
  endif()
  get_filename_component(folder "${page}" DIRECTORY)
  if(path MATCHES "^[A-Za-z][A-Za-z0-9+.-]*:")
    string(REGEX MATCH "^[A-Za-z][A-Za-z0-9+.-]*" scheme "${path}")
    string(TOLOWER "${scheme}" scheme)
    if(scheme MATCHES "^(http|https|mailto)$")
      return()
    elseif(scheme MATCHES "^(ms-its|mk)$" AND path MATCHES "::")
      # Windows viewer links name a path from the file's root.
      string(REGEX REPLACE "^.*::" "" path "${path}")
      set(folder "")
    else()
      set(${out} "a ${scheme}: link" PARENT_SCOPE)
      return()
    endif()
  elseif(path MATCHES "^/")
    set(${out} "an absolute path" PARENT_SCOPE)
    return()
  endif()
  string(REGEX REPLACE "^/+" "" path "${path}")
  set(depth 0)
  if(NOT folder STREQUAL "")
    string(REPLACE "/" ";" segments "${folder}")
    list(LENGTH segments depth)
  endif()
  string(REPLACE "/" ";" segments "${path}")
  foreach(segment IN LISTS segments)
    if(segment STREQUAL "..")
      math(EXPR depth "${depth} - 1")
      if(depth LESS 0)
        set(${out} "it climbs out of the folder" PARENT_SCOPE)
        return()
      endif()
    elseif(NOT segment STREQUAL "." AND NOT segment STREQUAL "")
      math(EXPR depth "${depth} + 1")
    endif()
  endforeach()
endfunction()

set(faults)
foreach(page IN LISTS FILES)
  file(READ "${ROOT}/${page}" text)
  # Brackets would split CMake's lists; no link needs them.
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE ";" "," text "${text}")
  links_in("${text}" links)
  foreach(link IN LISTS links)
    leaves("${page}" "${link}" why)
    if(why)
      list(APPEND faults "  ${page}: \"${link}\" (${why})")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" lines)
  message(FATAL_ERROR "Help pages link outside ${ROOT}, which would pack files of this machine into help.chm:\n${lines}")
endif()
