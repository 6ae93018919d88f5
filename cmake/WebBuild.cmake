# SPDX-License-Identifier: MIT
# The game in the browser: the toolkit-free layers and src/web compiled with
# emscripten, the page round them, and the rules pages, written as one folder
# any static server can serve (TARVEL_SITE_DIR). What is drawn at build time
# comes from host programs built natively beforehand; scripts/build-web.sh
# builds them and names their build here.
set(TARVEL_HOST_BUILD "" CACHE PATH "The native build whose generators and tools the web build uses")
set(TARVEL_SITE_DIR "${PROJECT_SOURCE_DIR}/build-web" CACHE PATH "Where the site is written")
set(TARVEL_HOST_CARDART "${TARVEL_HOST_BUILD}/generators/cardart/tarvel-cardart")
set(TARVEL_HOST_HELP_PICTURE "${TARVEL_HOST_BUILD}/generators/helpart/tarvel-help-picture")
set(TARVEL_HOST_WEB_NAMES "${TARVEL_HOST_BUILD}/programs/tables/tarvel-web-names")
foreach(tool TARVEL_HOST_CARDART TARVEL_HOST_HELP_PICTURE TARVEL_HOST_WEB_NAMES)
  if(NOT EXISTS "${${tool}}")
    message(FATAL_ERROR "${tool}: ${${tool}} is missing (TARVEL_HOST_BUILD names the native build; scripts/build-web.sh sets it)")
  endif()
endforeach()

enable_testing()

add_subdirectory(src/layout)
add_subdirectory(src/texts)
add_subdirectory(src/engine)
add_subdirectory(src/scene)
add_subdirectory(src/form)
add_subdirectory(programs/deal)
add_subdirectory(programs/solve)
add_subdirectory(src/web)

# --- The site -----------------------------------------------------------------
# The help's pages as the CHM has them (resources/help/pages.txt, made into
# the contents and the first page's list by HelpPages.cmake), in UTF-8, their
# pictures drawn by the host's tarvel-help-picture as the CHM's are.
include("${PROJECT_SOURCE_DIR}/resources/help/HelpPages.cmake")
set(help_made "${CMAKE_BINARY_DIR}/help-made")
tarvel_help_pages("${PROJECT_SOURCE_DIR}/resources/help" "${help_made}" help_sources help_pictures help_linking)
set(help_pages)
foreach(source IN LISTS help_sources)
  if(source MATCHES "\\.(html|css)$")
    list(APPEND help_pages "${source}")
  endif()
endforeach()
set(picture_dir "${CMAKE_BINARY_DIR}/help-pictures")
set(picture_files)
include("${PROJECT_SOURCE_DIR}/resources/help/Pictures.cmake")
foreach(picture IN LISTS help_pictures)
  if(NOT DEFINED picture_${picture})
    message(FATAL_ERROR "a help page shows images/${picture}.png, which Pictures.cmake does not draw")
  endif()
  add_custom_command(
    OUTPUT "${picture_dir}/${picture}.png"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${picture_dir}"
    COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen "${TARVEL_HOST_HELP_PICTURE}"
            "${picture_dir}/${picture}.png" ${picture_${picture}}
    DEPENDS "${TARVEL_HOST_HELP_PICTURE}"
    VERBATIM)
  list(APPEND picture_files "${picture_dir}/${picture}.png")
endforeach()

# Lists cross the command line with '|' for ';'.
string(REPLACE ";" "|" help_page_list "${help_pages}")
string(REPLACE ";" "|" picture_list "${picture_files}")
file(GLOB page_files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/web/page/*")
set(site_stamp "${CMAKE_BINARY_DIR}/site.stamp")
add_custom_command(
  OUTPUT "${site_stamp}"
  COMMAND "${CMAKE_COMMAND}" "-DSITE=${TARVEL_SITE_DIR}" "-DPAGE=${PROJECT_SOURCE_DIR}/src/web/page"
          "-DMODULE=${CMAKE_BINARY_DIR}/module" "-DART=${TARVEL_WEB_ART}"
          "-DHELP=${help_made}" "-DHELP_PAGES=${help_page_list}"
          "-DPICTURES=${picture_list}" "-DVERSION=${PROJECT_VERSION}" "-DNAMES=${TARVEL_HOST_WEB_NAMES}"
          -P "${PROJECT_SOURCE_DIR}/src/web/WriteSite.cmake"
  COMMAND "${CMAKE_COMMAND}" -E touch "${site_stamp}"
  DEPENDS tarvel-web tarvel-start-script ${page_files} ${picture_files} "${TARVEL_WEB_ART}/tarvel.png" "${TARVEL_HOST_WEB_NAMES}"
          "${PROJECT_SOURCE_DIR}/src/web/WriteSite.cmake" ${help_sources}
  COMMENT "Writing the site into ${TARVEL_SITE_DIR}"
  VERBATIM)
add_custom_target(tarvel-site ALL DEPENDS "${site_stamp}")

add_subdirectory(tests/web)

tarvel_link_warnings("${PROJECT_SOURCE_DIR}")
