// SPDX-License-Identifier: MIT
#pragma once

// The versions the About box's mail link is checked with, and what each
// becomes after "&body=" and the encoded "Версия пасьянса: ".

#include <ostream>
#include <string>
#include <vector>

namespace tarvel::test {

// "Версия пасьянса: " as the link carries it.
inline constexpr const char* kBodyPrefix =
    "%D0%92%D0%B5%D1%80%D1%81%D0%B8%D1%8F%20%D0%BF%D0%B0%D1%81%D1%8C%D1%8F%D0%"
    "BD%D1%81%D0%B0%3A%20";

struct TMailLinkCase {
    std::string Name;
    std::string Version;  // UTF-8, as the box shows it
    std::string Body;
    friend void PrintTo(const TMailLinkCase& row, std::ostream* os) { *os << row.Name; }
};

inline std::vector<TMailLinkCase> MailLinkCases() {
    return {
        {"a version", "1.0.0.8", "1.0.0.8"},
        {"no version", "N\\A", "N%5CA"},
        {"ampersand", "1&subject=x", "1%26subject%3Dx"},
        {"hash", "2#3", "2%233"},
        {"equals", "a=b", "a%3Db"},
        {"percent", "50%20", "50%2520"},
        {"Cyrillic and a space", "бета 2", "%D0%B1%D0%B5%D1%82%D0%B0%202"},
        {"quotes and plus", "\"1+1\"", "%221%2B1%22"},
        {"empty", "", ""},
    };
}

}  // namespace tarvel::test
