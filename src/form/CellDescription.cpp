// SPDX-License-Identifier: MIT
#include "form/CellDescription.h"

#include "texts/InterfaceTexts.h"

namespace tarvel {

namespace {

const TCard& At(const TBoard& cards, std::int32_t cell) {
    return cards[static_cast<std::size_t>(cell)];
}

// `format` with each "%1", "%2", "%3" replaced by its argument; the
// arguments are not searched again.
std::string Format(const std::string& format, const std::string (&arguments)[3]) {
    std::string text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '3') {
            text += arguments[format[i + 1] - '1'];
            ++i;
        } else {
            text += format[i];
        }
    }
    return text;
}

std::string CardWords(const TCard& card) {
    if (card.Empty) {
        return InterfaceTexts[txtGapName];
    }
    return std::string(InterfaceTexts[static_cast<std::size_t>(txtRankAce + card.Rank)]) + " " +
           InterfaceTexts[static_cast<std::size_t>(txtSuitClubs + card.Suit)];
}

}  // namespace

std::string CellName(const TBoard& cards, std::int32_t cell) {
    const std::string arguments[3] = {CardWords(At(cards, cell)), std::to_string(cell / kColumnCount + 1),
                                      std::to_string(cell % kColumnCount + 1)};
    return Format(InterfaceTexts[txtCellName], arguments);
}

TCellStates CellStatesOf(const TBoard& cards, std::int32_t cell, std::int32_t selected,
                         std::int32_t focused) {
    const bool gap = At(cards, cell).Empty;
    return {gap, cell == selected, cell == focused,
            gap && At(cards, LeftNeighbour(cell)).Empty && At(cards, RightNeighbour(cell)).Empty};
}

}  // namespace tarvel
