// SPDX-License-Identifier: MIT
#include "form/CellDescription.h"

#include "texts/InterfaceTexts.h"

namespace tarvel {

namespace {

// Turns a cell into the words and state flags a screen reader gets. The Describe overloads gather
// the arguments and Format sets them into an interface text, so the word order lies in the text
// and not in the code. Nothing is kept between calls.
const TCard& At(const TBoard& cards, std::int32_t cell) {
    return cards[static_cast<std::size_t>(cell)];
}

// `format` with each "%1", "%2", "%3" replaced by its argument; the
// arguments are not searched again.
std::u16string Format(std::u16string_view format, const std::u16string (&arguments)[3]) {
    std::u16string text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // The length is tested before the next character is read; a '%' at the end, or before
        // anything but 1 to 3, is copied as it stands.
        if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] >= u'1' && format[i + 1] <= u'3') {
            text += arguments[format[i + 1] - u'1'];
            ++i;
        } else {
            text += format[i];
        }
    }
    return text;
}

std::u16string Number(std::int32_t value) {
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

}  // namespace

std::u16string CardWords(const TBoard& cards, std::int32_t cell) {
    const TCard& card = At(cards, cell);
    if (card.Empty) {
        return std::u16string(Text(txtGapName));
    }
    // Rank and Suit are added as offsets, so the rank and suit entries of TextId must stand in the
    // same order as the card's values.
    return std::u16string(Text(static_cast<TextId>(txtRankAce + card.Rank))) + u" " +
           std::u16string(Text(static_cast<TextId>(txtSuitClubs + card.Suit)));
}

std::u16string Describe(TextId format, const TBoard& cards, std::int32_t cell) {
    // Cells count from 0, rows and places from 1: cell kColumnCount + 4 is row 2, place 5.
    const std::u16string arguments[3] = {CardWords(cards, cell), Number(cell / kColumnCount + 1),
                                         Number(cell % kColumnCount + 1)};
    return Format(Text(format), arguments);
}

std::u16string Describe(TextId format, std::u16string_view argument) {
    const std::u16string arguments[3] = {std::u16string(argument), {}, {}};
    return Format(Text(format), arguments);
}

std::u16string CellName(const TBoard& cards, std::int32_t cell) {
    return Describe(txtCellName, cards, cell);
}

TCellStates CellStatesOf(const TBoard& cards, std::int32_t cell, std::int32_t selected,
                         std::int32_t focused) {
    const bool gap = At(cards, cell).Empty;
    return {gap, cell == selected, cell == focused,
            gap && At(cards, LeftNeighbour(cell)).Empty && At(cards, RightNeighbour(cell)).Empty};
}

}  // namespace tarvel
