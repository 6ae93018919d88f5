// SPDX-License-Identifier: MIT
#pragma once

// Every Russian text the program shows. Kept as NUL-terminated Windows-1251
// bytes (InterfaceTexts), shown as UTF-16 (Text), decoded once here for every
// front-end. Menu captions mark their accelerator letter with a preceding '&'.

#include <array>
#include <string_view>

namespace tarvel {

// The entries, numbered from 0 in this order; InterfaceTexts.cpp pairs each
// with its text, and the build checks that the two orders agree.
enum TextId : int {
    txtTitle,
    txtMenuGame,
    txtMenuNewGame,
    txtMenuExit,
    txtMenuUndo,
    txtMenuHelp,
    txtMenuRules,
    txtMenuAbout,
    txtWinCaption,
    txtWinText,
    txtErrorCaption,
    txtHelpMissing,
    txtHelpNotShown,
    txtVersionLabel,
    txtDateLabel,
    txtReleaseDate,
    txtAuthorLabel,
    txtAuthorName,
    txtEmailLabel,
    txtEmailAddress,
    txtSiteLabel,
    txtWebHost,
    // What a screen reader says of the board and of a cell: the card (rank,
    // then suit) or the gap, with its place. The ranks and suits follow the
    // cards' own order.
    txtRankAce,
    txtRankTwo,
    txtRankThree,
    txtRankFour,
    txtRankFive,
    txtRankSix,
    txtRankSeven,
    txtRankEight,
    txtRankNine,
    txtRankTen,
    txtRankJack,
    txtRankQueen,
    txtSuitClubs,
    txtSuitDiamonds,
    txtSuitHearts,
    txtSuitSpades,
    txtGapName,
    txtBoardName,
    // "%1" the card or the gap, "%2" the row, "%3" the place in the row, both from 1.
    txtCellName,
    // The About box's mail begins its body with these words, then the version.
    txtMailBody,
    // The About box's own name: no title bar shows it, a screen reader says it.
    txtAboutCaption,
    // What a screen reader says of a change no cell's name tells on its own.
    // "%1" a card (rank, then suit), "%2" its row, "%3" its place, both from 1.
    txtSaidMoved,
    txtSaidUndone,
    // "%1" the card taken up.
    txtSaidSelected,
    txtSaidDropped,
    // "%1" the framed cell's name.
    txtSaidNewDeal,
    txtSaidTakesNoCard,
    // A cell's one action for a screen reader: a left click on it.
    txtCellAction,
    // The program's name where only a word fits: under its icon, installed
    // from the browser.
    txtShortTitle,
};

inline constexpr int kInterfaceTextCount = txtShortTitle + 1;

extern const std::array<const char*, kInterfaceTextCount> InterfaceTexts;

// The entry as it is shown, decoded from its bytes on first use. The view
// stays valid for the whole run.
std::u16string_view Text(TextId id);

// Shown where the program's version cannot be read, by either front-end.
// ASCII: the same bytes in every code page.
inline constexpr char kNoVersion[] = "N\\A";

}  // namespace tarvel
