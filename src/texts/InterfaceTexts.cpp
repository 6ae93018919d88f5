// SPDX-License-Identifier: MIT
#include "texts/InterfaceTexts.h"

#include "BuildSettings.h"
#include "texts/Cp1251Literal.h"
#include "texts/TextCodec.h"

#include <cstddef>
#include <string>

namespace tarvel {

namespace {

using cp1251::kBytes;

// Holds the interface texts as Windows-1251 bytes made at compile time and hands them out as
// UTF-16 at run time. The table pairs ids with texts; a compile-time check proves that each entry
// stands at the index its id names, and after that the ids are dropped and plain arrays are
// indexed by id. Text() decodes the whole array once, on its first call, and returns views into
// that copy.
struct TEntry {
    TextId Id;
    const char* Text;
};

// The one table of the interface texts: each entry named by its id.
constexpr TEntry kEntries[] = {
    {txtTitle, kBytes<"Пасьянс \"Тарвель\"">.data()},
    {txtMenuGame, kBytes<"&Игра">.data()},
    {txtMenuNewGame, kBytes<"&Новая игра">.data()},
    {txtMenuExit, kBytes<"&Выход">.data()},
    {txtMenuUndo, kBytes<"&Отмена">.data()},
    {txtMenuHelp, kBytes<"&Справка">.data()},
    {txtMenuRules, kBytes<"&Правила игры">.data()},
    {txtMenuAbout, kBytes<"О &программе">.data()},
    {txtWinCaption, kBytes<"Поздравление!">.data()},
    {txtWinText, kBytes<"Пасьянс успешно разложен!">.data()},
    {txtErrorCaption, kBytes<"Ошибка">.data()},
    {txtHelpMissing, kBytes<"Не удалось найти файл справки.">.data()},
    {txtHelpNotShown, kBytes<"Не удалось показать файл справки.">.data()},
    {txtVersionLabel, kBytes<"Версия:">.data()},
    {txtDateLabel, kBytes<"Дата:">.data()},
    {txtReleaseDate, kBytes<"2009-06-03">.data()},
    {txtAuthorLabel, kBytes<"Автор:">.data()},
    {txtAuthorName, kBytes<TARVEL_AUTHOR_UTF8>.data()},
    {txtEmailLabel, kBytes<"E-mail:">.data()},
    {txtEmailAddress, kBytes<TARVEL_EMAIL_UTF8>.data()},
    {txtSiteLabel, kBytes<"Сайт:">.data()},
    {txtWebHost, kBytes<TARVEL_WEB_HOST_UTF8>.data()},
    {txtRankAce, kBytes<"Туз">.data()},
    {txtRankTwo, kBytes<"Двойка">.data()},
    {txtRankThree, kBytes<"Тройка">.data()},
    {txtRankFour, kBytes<"Четвёрка">.data()},
    {txtRankFive, kBytes<"Пятёрка">.data()},
    {txtRankSix, kBytes<"Шестёрка">.data()},
    {txtRankSeven, kBytes<"Семёрка">.data()},
    {txtRankEight, kBytes<"Восьмёрка">.data()},
    {txtRankNine, kBytes<"Девятка">.data()},
    {txtRankTen, kBytes<"Десятка">.data()},
    {txtRankJack, kBytes<"Валет">.data()},
    {txtRankQueen, kBytes<"Дама">.data()},
    {txtSuitClubs, kBytes<"треф">.data()},
    {txtSuitDiamonds, kBytes<"бубен">.data()},
    {txtSuitHearts, kBytes<"червей">.data()},
    {txtSuitSpades, kBytes<"пик">.data()},
    {txtGapName, kBytes<"Пустое место">.data()},
    {txtBoardName, kBytes<"Расклад">.data()},
    {txtCellName, kBytes<"%1, ряд %2, место %3">.data()},
    {txtMailBody, kBytes<"Версия пасьянса: ">.data()},
    {txtAboutCaption, kBytes<"О программе">.data()},
    {txtSaidMoved, kBytes<"%1 — ряд %2, место %3">.data()},
    {txtSaidUndone, kBytes<"Ход отменён: %1 — ряд %2, место %3">.data()},
    {txtSaidSelected, kBytes<"Выбрана карта: %1">.data()},
    {txtSaidDropped, kBytes<"Выбор снят">.data()},
    {txtSaidNewDeal, kBytes<"Новый расклад. %1">.data()},
    {txtSaidTakesNoCard, kBytes<"%1: между двумя пустыми местами, сюда карту не положить">.data()},
    {txtCellAction, kBytes<"Нажать">.data()},
    {txtShortTitle, kBytes<"Тарвель">.data()},
};

// The count is compared first, so a missing or surplus entry fails before the loop looks at the
// order. Were the entries of txtMenuGame (1) and txtMenuNewGame (2) swapped, entry 1 would carry
// id 2 and the build would stop.
consteval bool InIdOrder() {
    if (std::size(kEntries) != kInterfaceTextCount) {
        return false;
    }
    for (std::size_t i = 0; i < std::size(kEntries); ++i) {
        if (kEntries[i].Id != static_cast<int>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(InIdOrder(), "one entry for every id, in the ids' order");

// Position alone carries the id from here on, which holds only because InIdOrder() has passed.
constexpr std::array<const char*, kInterfaceTextCount> TextsOf() {
    std::array<const char*, kInterfaceTextCount> texts{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = kEntries[i].Text;
    }
    return texts;
}

}  // namespace

// The initialiser is a constant expression, pointers to static bytes, so the array is filled
// before any run-time initialisation and may be read from another file's static initialisers.
const std::array<const char*, kInterfaceTextCount> InterfaceTexts = TextsOf();

std::u16string_view Text(TextId id) {
    // A local static is initialised once even when several threads make the first call. It is
    // const, so the strings never move or change and the returned views keep pointing at live
    // text.
    static const std::array<std::u16string, kInterfaceTextCount> kShown = [] {
        std::array<std::u16string, kInterfaceTextCount> shown;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // The pointer becomes a string_view that ends before the NUL, so the shown text
            // carries no terminator.
            shown[i] = Cp1251ToUtf16(InterfaceTexts[i]);
        }
        return shown;
    }();
    // The index is not checked: `id` must be one of the enumerators, 0 to kInterfaceTextCount - 1.
    return kShown[static_cast<std::size_t>(id)];
}

}  // namespace tarvel
