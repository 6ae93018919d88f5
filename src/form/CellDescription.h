// SPDX-License-Identifier: MIT
#pragma once

// A cell as a screen reader gives it: a name from the interface texts
// ("Дама пик, ряд 2, место 5", "Пустое место, ряд 1, место 9") and states
// kept apart from the words, written once for every desktop's interface.

#include "engine/Board.h"
#include "texts/InterfaceTexts.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvel {

struct TCellStates {
    bool Gap;          // "Пустое место"
    bool Selected;     // the source card, drawn in aqua
    bool Focused;      // the keyboard's cell
    bool TakesNoCard;  // a gap between two gaps: no card may move into it
};

// 0 <= cell < kCellCount. As shown: UTF-16, from the interface texts.
std::u16string CellName(const TBoard& cards, std::int32_t cell);

// The card or the gap in `cell` as a player names it: "Дама пик", "Пустое место".
std::u16string CardWords(const TBoard& cards, std::int32_t cell);

// `format` (an entry of the texts whose "%1" is a card, "%2" a row and "%3" a
// place) filled in for `cell`: CellName is Describe(txtCellName, ...).
std::u16string Describe(TextId format, const TBoard& cards, std::int32_t cell);

// `format` with its "%1" filled in.
std::u16string Describe(TextId format, std::u16string_view argument);

// `selected` and `focused` are cells or kNoCell.
TCellStates CellStatesOf(const TBoard& cards, std::int32_t cell, std::int32_t selected, std::int32_t focused);

}  // namespace tarvel
