# SPDX-License-Identifier: MIT
# Run by cpack after the package is made: SHA256SUMS beside it, in the
# format `sha256sum -c` reads.
set(sums "")
foreach(file IN LISTS CPACK_PACKAGE_FILES)
  file(SHA256 "${file}" hash)
  cmake_path(GET file FILENAME name)
  string(APPEND sums "${hash}  ${name}\n")
endforeach()
file(WRITE "${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS" "${sums}")
