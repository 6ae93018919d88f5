# SPDX-License-Identifier: MIT
# The hardening every program and library of ours is built with: the flags a
# Debian package gets from dpkg-buildflags, and their MinGW-w64 counterparts.
# Included before any target is defined, so nothing escapes it.
#
#   stack protector (strong)          Linux and Windows (libssp linked statically there)
#   _FORTIFY_SOURCE                   optimised builds only: glibc and MinGW-w64 need
#                                     -O for it (and glibc warns at -O0); off under the
#                                     sanitizers, which do their own checking of the same
#                                     calls and miss what the _chk variants do instead
#   stack clash protection, CET       Linux (GCC and Clang have both)
#   full RELRO, bind now, PIE         Linux
#   ASLR (high entropy), NX           Windows, in the PE header
#
# TARVEL_FORTIFY, a condition for generator expressions, tells tests/app/hardened_binaries.sh what to expect.
include(CheckCXXSourceCompiles)
include(CheckPIESupported)

if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  check_pie_supported(LANGUAGES CXX)
endif()

# Level 3 uses __builtin_dynamic_object_size (GCC 12, Clang 9) and glibc 2.34.
check_cxx_source_compiles([[
  #include <cstddef>
  #if defined(__GLIBC__) && (__GLIBC__ < 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ < 34))
  #error "glibc without _FORTIFY_SOURCE=3"
  #endif
  int main(int argc, char**) { char b[4]; return static_cast<int>(__builtin_dynamic_object_size(b + argc, 0)); }
]] TARVEL_HAVE_FORTIFY_3)
if(TARVEL_HAVE_FORTIFY_3 AND NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(fortify_level 3)
else()
  set(fortify_level 2)
endif()

string(FIND "${CMAKE_CXX_FLAGS}" "-fsanitize" sanitized)
if(TARVEL_FUZZ OR NOT sanitized EQUAL -1)
  set(TARVEL_FORTIFY 0)
else()
  # Generator expression: true in the optimised configurations.
  set(TARVEL_FORTIFY "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
endif()

add_compile_options(-fstack-protector-strong
                    "$<${TARVEL_FORTIFY}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=${fortify_level}>")

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  # GCC's driver adds libssp for the stack protector and for _FORTIFY_SOURCE's
  # checks; the toolchain's -static takes its archive, not libssp-0.dll.
  add_link_options(-fstack-protector-strong -Wl,--dynamicbase,--high-entropy-va,--nxcompat)
else()
  add_compile_options(-fstack-clash-protection -fcf-protection)
  add_link_options(-Wl,-z,relro,-z,now -Wl,-z,noexecstack)
endif()
