// SPDX-License-Identifier: MIT
// Linked into the Windows command-line tools: the standard streams are
// binary, so that they print what the Linux tools print, byte for byte
// ("\n", never "\r\n"), and read board files the same way.

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace {

const bool kBinaryStreams = [] {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    return true;
}();

}  // namespace
