// SPDX-License-Identifier: MIT
#pragma once

// The two steps that make chmcmd's help.chm what a Windows engine expects of
// a Russian help file. Plain C++.

#include <optional>
#include <string>
#include <string_view>

namespace tarvel::helpchm {

// UTF-8 text as Windows-1251, its declared charset ("charset=utf-8", quoted
// or not) renamed to match: the contents, the index and the pages of a CHM
// whose language is Russian are read in that code page. In HTML a character
// outside the code page becomes a character reference ("&#8594;").
// Nothing, with `error` set, for text that is not UTF-8, or that has a
// character outside the code page when it is not HTML.
std::optional<std::string> ToCp1251(std::string_view utf8, bool html, std::string& error);

// chmcmd writes the header's first GUID twice; the second, at 0x28, must be
// {7C01FD11-7BAA-11D0-9E0C-00A0C922E6EC}. False, with `error` set, for a
// file that does not start with the header as chmcmd writes it.
bool MendHeader(std::string& file, std::string& error);

}  // namespace tarvel::helpchm
