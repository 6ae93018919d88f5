# SPDX-License-Identifier: MIT
# cmake -DINPUT=cards.indexed -DOUTPUT=CardSheet.cpp -P EmbedSheet.cmake: the
# sheet's bytes as a C++ array behind tarvel::web::CardSheet().
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" length)
math(EXPR bytes "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
file(WRITE "${OUTPUT}.new" "// Generated from the card sheet by EmbedSheet.cmake.
#include \"web/CardSheet.h\"

namespace tarvel::web {
namespace {
constexpr unsigned char kSheet[${bytes}] = {${hex}};
}
std::span<const unsigned char> CardSheet() { return kSheet; }
}  // namespace tarvel::web
")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
