// SPDX-License-Identifier: MIT
#pragma once

// chmlib 0.40 takes much of a CHM file on trust: the size of its directory
// pages, the entries in them, the links between them and the compression
// parameters. A damaged file can send it reading and writing outside its
// buffers, dividing by zero, looping for ever or decompressing with a window
// LZX does not have. This reads what chmlib would read, as chmlib reads it,
// before the file is handed over. Plain C++: it runs in the reading child.

namespace tarvel::help {

// False when chmlib must not be given the file open on `fd`. True does not
// mean chmlib will take it: a file chmlib refuses by itself passes.
bool ChmlibCanReadSafely(int fd);

}  // namespace tarvel::help
