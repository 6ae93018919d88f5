// SPDX-License-Identifier: MIT
#pragma once

// chmcmd stamps help.chm with the time of day it ran, in milliseconds since
// midnight: in the header at 0x10 (big-endian) and in #SYSTEM's entry 10
// (little-endian). Setting both from SOURCE_DATE_EPOCH makes two builds of
// one commit give the same file. Plain C++.

#include <cstdint>
#include <string>

namespace tarvel::helpchm {

// The time of day of a moment given in seconds since 1970 (UTC).
std::uint32_t MillisecondOfDay(std::uint64_t secondsSince1970);

// Both stamps set to `millisecondOfDay`. False, with `error` set and the
// file untouched, for a file whose header, directory or #SYSTEM is not
// where and as the file says.
bool SetTimeStamps(std::string& file, std::uint32_t millisecondOfDay, std::string& error);

}  // namespace tarvel::helpchm
