// SPDX-License-Identifier: MIT
// The Russian interface texts: their Windows-1251 bytes and what they show.
// That every entry shows what Qt's own decoder reads in its bytes:
// tst_QtCodecAgreement.cpp.

#include "UnitTest.h"
#include "texts/InterfaceTexts.h"
#include "texts/TextCodec.h"

#include <cstring>
#include <string>

using namespace tarvel;
using namespace tarvel::test;

namespace {

// Holds the table of Russian interface texts to what the user should read. `InterfaceTexts` has
// the raw Windows-1251 bytes, and `Text` gives the decoded UTF-16 view of an entry by its id.
// Listed rows pin exact wording, while loops over the ids check rules that new entries must keep
// too. Entries that depend on the build are checked for form, not wording.
TEST(InterfaceTexts, TitleIsSeventeenCharacters) {
    const std::u16string_view title = Text(txtTitle);
    EXPECT_EQ(title, u"Пасьянс \"Тарвель\"");
    // Seven letters, a space, and seven more letters between two quotation marks.
    EXPECT_EQ(title.size(), 17U);
    // One byte per letter, in the Russian code page: 'П' is 0xCF.
    EXPECT_EQ(std::strlen(InterfaceTexts[txtTitle]), std::size_t{17});
    // Plain char may be signed, and then this byte would read as -49 and never equal 0xCF; the
    // cast keeps it at 207.
    EXPECT_EQ(static_cast<unsigned char>(InterfaceTexts[txtTitle][0]), 0xCF);
}

// One row of the wording table: `Name` labels the row in test output, and `Shown` is the decoded
// text with its `&` mark still in it.
struct TEntryCase {
    const char* Name;
    TextId Id;
    std::u16string Shown;
    // GoogleTest finds this overload through the row's type and prints the name in place of the
    // raw bytes of the struct.
    friend void PrintTo(const TEntryCase& row, std::ostream* os) { *os << row.Name; }
};

// Adds nothing of its own; it ties the test body to the rows, and the body runs once for each.
class EntryTest : public testing::TestWithParam<TEntryCase> {};

TEST_P(EntryTest, ShowsItsText) {
    // The message repeats the shown text as UTF-8, so that a failure can be read in a terminal.
    EXPECT_EQ(Text(GetParam().Id), GetParam().Shown) << "shows \"" << Utf16ToUtf8(Text(GetParam().Id)) << '"';
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(InterfaceTexts, EntryTest, testing::Values(
    TEntryCase{"game menu", txtMenuGame, u"&Игра"},
    TEntryCase{"new game", txtMenuNewGame, u"&Новая игра"},
    TEntryCase{"exit", txtMenuExit, u"&Выход"},
    TEntryCase{"undo", txtMenuUndo, u"&Отмена"},
    TEntryCase{"help menu", txtMenuHelp, u"&Справка"},
    TEntryCase{"rules", txtMenuRules, u"&Правила игры"},
    TEntryCase{"about, accelerator on the second word", txtMenuAbout, u"О &программе"},
    TEntryCase{"win caption", txtWinCaption, u"Поздравление!"},
    TEntryCase{"win text", txtWinText, u"Пасьянс успешно разложен!"},
    TEntryCase{"error caption", txtErrorCaption, u"Ошибка"},
    TEntryCase{"help missing", txtHelpMissing, u"Не удалось найти файл справки."},
    TEntryCase{"help not shown", txtHelpNotShown, u"Не удалось показать файл справки."},
    TEntryCase{"version label", txtVersionLabel, u"Версия:"},
    TEntryCase{"date label", txtDateLabel, u"Дата:"},
    TEntryCase{"release date, fixed text", txtReleaseDate, u"2009-06-03"},
    TEntryCase{"author label", txtAuthorLabel, u"Автор:"},
    TEntryCase{"e-mail label", txtEmailLabel, u"E-mail:"},
    TEntryCase{"site label", txtSiteLabel, u"Сайт:"},
    TEntryCase{"ace", txtRankAce, u"Туз"},
    TEntryCase{"four, with yo", txtRankFour, u"Четвёрка"},
    TEntryCase{"ten", txtRankTen, u"Десятка"},
    TEntryCase{"queen", txtRankQueen, u"Дама"},
    TEntryCase{"clubs", txtSuitClubs, u"треф"},
    TEntryCase{"diamonds", txtSuitDiamonds, u"бубен"},
    TEntryCase{"hearts", txtSuitHearts, u"червей"},
    TEntryCase{"spades", txtSuitSpades, u"пик"},
    TEntryCase{"gap", txtGapName, u"Пустое место"},
    TEntryCase{"the board", txtBoardName, u"Расклад"},
    TEntryCase{"cell name", txtCellName, u"%1, ряд %2, место %3"},
    TEntryCase{"mail body, a blank at its end", txtMailBody, u"Версия пасьянса: "},
    TEntryCase{"the About box's name", txtAboutCaption, u"О программе"},
    TEntryCase{"a move said, with an em dash", txtSaidMoved, u"%1 — ряд %2, место %3"},
    TEntryCase{"an undo said", txtSaidUndone, u"Ход отменён: %1 — ряд %2, место %3"},
    TEntryCase{"a card taken up", txtSaidSelected, u"Выбрана карта: %1"},
    TEntryCase{"a selection dropped", txtSaidDropped, u"Выбор снят"},
    TEntryCase{"a new deal", txtSaidNewDeal, u"Новый расклад. %1"},
    TEntryCase{"a gap that takes no card", txtSaidTakesNoCard,
               u"%1: между двумя пустыми местами, сюда карту не положить"},
    TEntryCase{"a cell's action", txtCellAction, u"Нажать"},
    TEntryCase{"the short name, the title's quoted word", txtShortTitle, u"Тарвель"}),
    TByRowName());
// clang-format on

// Every entry, listed in a row above or not: something to read, every byte
// a character of the code page, no line break, and at most one accelerator
// mark, before a letter. A new text is held to this without a row of its own.
TEST(InterfaceTexts, EveryEntryIsReadable) {
    for (int id = 0; id < kInterfaceTextCount; ++id) {
        const std::u16string_view shown = Text(static_cast<TextId>(id));
        // One test covers the whole table, so the trace tells which entry failed.
        SCOPED_TRACE("entry " + std::to_string(id) + " \"" + Utf16ToUtf8(shown) + '"');
        EXPECT_FALSE(shown.empty());
        // U+FFFD is Unicode's replacement character, the usual sign of a byte that could not be
        // decoded.
        EXPECT_EQ(shown.find(u'\uFFFD'), std::u16string_view::npos);
        EXPECT_EQ(shown.find_first_of(u"\r\n\t"), std::u16string_view::npos);
        // An entry without a mark is fine, and the checks inside are skipped. In "О &программе"
        // the mark is at 2 and the letter it marks at 3.
        const std::size_t mark = shown.find(u'&');
        if (mark != std::u16string_view::npos) {
            EXPECT_EQ(shown.find(u'&', mark + 1), std::u16string_view::npos);
            // ASSERT, not EXPECT: it leaves the test when the mark is the last character, since
            // the next line would read past the end of the view.
            ASSERT_LT(mark + 1, shown.size());
            EXPECT_NE(shown[mark + 1], u' ');
        }
    }
}

// The view of an entry stays put: it is decoded once.
TEST(InterfaceTexts, EveryEntryIsDecodedOnce) {
    for (int id = 0; id < kInterfaceTextCount; ++id) {
        // Compares addresses, not texts: an equal text decoded again into another buffer would
        // fail. Callers may then keep a view without copying it.
        EXPECT_EQ(Text(static_cast<TextId>(id)).data(), Text(static_cast<TextId>(id)).data())
            << "entry " << id;
    }
}

// The author's name, mail address and host have no fixed wording to compare with, so only their
// form is checked: a name that is not empty, an address with an @, and a host.
TEST(InterfaceTexts, BuildSettingsAreFilledIn) {
    EXPECT_FALSE(Text(txtAuthorName).empty());
    EXPECT_NE(Text(txtEmailAddress).find(u'@'), std::u16string_view::npos);
    const std::u16string_view host = Text(txtWebHost);
    EXPECT_FALSE(host.empty());
    // A bare host name: no scheme, port or path, as each of those would bring in a ':' or a '/'.
    EXPECT_TRUE(host.find(u'/') == std::u16string_view::npos && host.find(u':') == std::u16string_view::npos);
}

// Searches the raw bytes without decoding. Windows-1251 uses one byte per character, so a '&' byte
// cannot be part of another letter.
TEST(InterfaceTexts, NoEntryHoldsADoubledAmpersand) {
    for (const char* text : InterfaceTexts) {
        // `strstr` must not be given a null pointer, so an empty slot in the table ends the test
        // here.
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::strstr(text, "&&"), nullptr) << text;
    }
}

}  // namespace
