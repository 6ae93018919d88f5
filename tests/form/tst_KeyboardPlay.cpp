// SPDX-License-Identifier: MIT
// The board played from the keyboard through the shared form, no window: the
// focus and its wraps, the frame that the keys show and the mouse hides, the
// keys as clicks in every case of the click table, what a screen reader is
// told, and a whole deal won by keys alone.

#include "BoardFixtures.h"
#include "DealPrinter.h"
#include "RecordingFormServices.h"
#include "Solver.h"
#include "UnitTest.h"
#include "form/BoardListener.h"
#include "layout/Colours.h"
#include "texts/TextCodec.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace tarvel;
using namespace tarvel::test;

namespace {

using TEvents = std::vector<std::string>;

// What a screen reader would be told, in order.
class TRecordingListener final : public TBoardListener {
public:
    // Each override turns its call into one line of text, so a test can compare a whole run of
    // calls, order included, with a plain list of strings.
    void CellRenamed(std::int32_t cell) override { Events.push_back("name " + std::to_string(cell)); }
    // Only the states that changed are named.
    void CellStateChanged(std::int32_t cell, const TCellStates& changed) override {
        // The flags in `changed` tell which states differ, not what they became: "state 16 gap
        // selected" is heard when 16 turns into a gap and loses its selection. The words follow in
        // this fixed order, so expected strings must keep to it; with no flag set the event is the
        // bare "state 16".
        std::string event = "state " + std::to_string(cell);
        event += changed.Gap ? " gap" : "";
        event += changed.Selected ? " selected" : "";
        event += changed.Focused ? " focused" : "";
        event += changed.TakesNoCard ? " takes-no-card" : "";
        Events.push_back(event);
    }
    void SelectionChanged(std::int32_t previous, std::int32_t selected) override {
        // -1 stands for no selection on either side: "selection -1>50" is a card picked up,
        // "selection 50>-1" the same one let go.
        Events.push_back("selection " + std::to_string(previous) + ">" + std::to_string(selected));
    }
    void FocusMoved(std::int32_t cell) override { Events.push_back("focus " + std::to_string(cell)); }
    // Kept as UTF-8, so that the spoken Russian can be compared with the narrow strings in the
    // expected lists.
    void Said(std::u16string_view words) override { Events.push_back("said " + Utf16ToUtf8(words)); }
    // Grows until a test clears it; tests do so after their setup, so that what remains comes from
    // the step under test.
    TEvents Events;
};

// Callers pass "name " with its space, so the whole first word has to match. An event shorter than
// the prefix is simply unequal, since compare() stops at the end of the string.
std::size_t CountStartingWith(const TEvents& events, std::string_view prefix) {
    return static_cast<std::size_t>(std::count_if(
        events.begin(), events.end(),
        [&](const std::string& event) { return event.compare(0, prefix.size(), prefix) == 0; }));
}

// Looks anywhere in the event, so "state 51" is found whatever state words come after the number.
bool AnyHolds(const TEvents& events, std::string_view part) {
    return std::any_of(events.begin(), events.end(),
                       [&](const std::string& event) { return event.find(part) != std::string::npos; });
}

// Translates the words of the test tables into board keys; Space is Activate and Esc is Cancel.
TBoardKey KeyNamed(const std::string& name) {
    static const std::map<std::string, TBoardKey> keys = {
        {"Left", TBoardKey::Left},      {"Right", TBoardKey::Right}, {"Up", TBoardKey::Up},
        {"Down", TBoardKey::Down},      {"Home", TBoardKey::Home},   {"End", TBoardKey::End},
        {"Space", TBoardKey::Activate}, {"Esc", TBoardKey::Cancel},
    };
    const auto found = keys.find(name);
    // A misspelt key in a table has to fail its test; skipped in silence, it would leave the focus
    // somewhere else and blame the form.
    if (found == keys.end()) {
        throw std::invalid_argument("no such key: " + name);
    }
    return found->second;
}

// "Right*9 Down" presses Right nine times, then Down.
void Press(TMainForm& form, std::string_view keys) {
    // Splits at white space, so an empty string presses nothing at all. The braces matter: with
    // round brackets the line would declare a function instead of a stream.
    std::istringstream words{std::string(keys)};
    for (std::string word; words >> word;) {
        const std::size_t star = word.find('*');
        // A word without a star is one press. "Down*0" is none, which FocusOn relies on for the
        // top row and the first column.
        const int times = star == std::string::npos ? 1 : std::stoi(word.substr(star + 1));
        for (int i = 0; i < times; ++i) {
            // Without a star the length is npos, and substr then gives the whole word.
            form.KeyDown(KeyNamed(word.substr(0, star)));
        }
    }
}

// Brings the focus to `cell` by keys alone, the way a player counts rows and
// places.
void FocusOn(TMainForm& form, std::int32_t cell) {
    // Home first, so the path does not depend on where the focus was. Cell 50 is 50 / 9 = 5 rows
    // down and 50 % 9 = 5 places along: "Home Down*5 Right*5". The cell must be from 0 to 53.
    std::string keys = "Home Down*";
    keys += std::to_string(cell / kColumnCount);
    keys += " Right*";
    keys += std::to_string(cell % kColumnCount);
    Press(form, keys);
}

// The keyboard's counterpart of a left click. Moving the focus leaves a pending selection alone,
// so one call on a card and a second on a gap make a move.
void ActivateByKeys(TMainForm& form, std::int32_t cell) {
    FocusOn(form, cell);
    form.KeyDown(TBoardKey::Activate);
}

void ClickOn(TMainForm& form, TMouseButton button, std::int32_t cell) {
    // Aims at the middle of the card's rectangle, well clear of the gutters where a release finds
    // no cell. Gaps have a rectangle too, so they are clicked in the same way.
    const TRect rect = CardRect(cell);
    form.MouseUp(button, rect.Left + kCardWidth / 2, rect.Top + kCardHeight / 2);
}

struct TFocusCase {
    const char* Name;
    // In the notation of Press; an empty string leaves the form as it was built.
    const char* Keys;
    int Cell;
    // GoogleTest finds this by argument-dependent lookup and uses it to describe a failing row,
    // here with the keys that led to it.
    friend void PrintTo(const TFocusCase& row, std::ostream* os) { *os << row.Name << ": " << row.Keys; }
};

class FocusTest : public testing::TestWithParam<TFocusCase> {};

TEST_P(FocusTest, FollowsTheKeys) {
    const TFocusCase& row = GetParam();
    TRecordedForm played(BoardFromText(kSeedOneFirstDeal));
    Press(played.Form, row.Keys);
    EXPECT_EQ(played.Form.Focus().Cell(), row.Cell);
    const TBoardScene scene = played.Form.Scene();
    // The frame is expected exactly when the row pressed something. The string_view makes this a
    // comparison of characters; two const char pointers would be compared as addresses.
    EXPECT_EQ(scene.Frame.Shown, std::string_view(row.Keys) != "");
}

// The 54 cells form a ring, and a step that leaves one end comes in at the other. Up from 4 is 4 -
// 9 = -5, plus 54 is 49; six times Down from 4 is 58, less 54 is 4 again. End and two times Up is
// 53 - 18 = 35.
INSTANTIATE_TEST_SUITE_P(
    KeyboardPlay, FocusTest,
    testing::Values(TFocusCase{"starts on the first cell", "", 0},
                    TFocusCase{"right along a row", "Right*3", 3},
                    TFocusCase{"right from a row's end to the next row", "Right*9", 9},
                    TFocusCase{"right from the last cell to the first", "End Right", 0},
                    TFocusCase{"left from the first cell to the last", "Left", 53},
                    TFocusCase{"left from a row's start to the row above", "Down Left", 8},
                    TFocusCase{"down keeps the column", "Right*4 Down*2", 22},
                    TFocusCase{"down from the bottom row to the top", "Right*4 Down*6", 4},
                    TFocusCase{"up from the top row to the bottom", "Right*4 Up", 49},
                    TFocusCase{"up keeps the column", "End Up*2", 35},
                    TFocusCase{"home from anywhere", "Down*3 Right*5 Home", 0},
                    TFocusCase{"end from anywhere", "Right*7 End", 53},
                    TFocusCase{"round the ring both ways", "Right*54 Left*54", 0},
                    TFocusCase{"space and esc leave it", "Right*2 Space Esc", 2}),
    TByRowName());

// Hidden until a key, hidden again by any mouse release (which takes the
// focus to its cell), shown again by the next key; the mouse-only board
// is the scene it always was.
TEST(KeyboardPlay, FrameShowsWithKeysAndHidesWithTheMouse) {
    const TBoard deal = BoardFromText(kSeedOneFirstDeal);
    TRecordedForm played(deal);
    TMainForm& form = played.Form;
    // The rest of the test speaks of the frame appearing, which means nothing unless it starts
    // hidden.
    ASSERT_FALSE(form.Scene().Frame.Shown);

    Press(form, "Down");
    TBoardScene scene = form.Scene();
    ASSERT_TRUE(scene.Frame.Shown);
    EXPECT_EQ(scene.Frame.Colour, kFocusFrameColour);
    // Down from cell 0 lands on 9, one whole row further. The first bar has to begin at the
    // frame's top left corner and the second to end at its bottom right, so together they pin the
    // outer size.
    const TRect outer = FocusFrameRect(9);
    EXPECT_EQ(scene.Frame.Bars[0].Left, outer.Left);
    EXPECT_EQ(scene.Frame.Bars[0].Top, outer.Top);
    EXPECT_EQ(scene.Frame.Bars[1].Right, outer.Right);
    EXPECT_EQ(scene.Frame.Bars[1].Bottom, outer.Bottom);
    // The complete list since the form was built: one key asks for one repaint, and reading the
    // scene asks for none.
    EXPECT_EQ(played.Services.Events, TEvents({"repaint"}));

    ClickOn(form, TMouseButton::Left, 30);
    EXPECT_FALSE(form.Scene().Frame.Shown);
    EXPECT_EQ(form.Focus().Cell(), 30);
    // A release outside the board hits no cell, so the focus stays on 30, and the next Right goes
    // on from there to 31.
    form.MouseUp(TMouseButton::Right, -5, -5);
    EXPECT_EQ(form.Focus().Cell(), 30);
    Press(form, "Right");
    EXPECT_TRUE(form.Scene().Frame.Shown);
    EXPECT_EQ(form.Focus().Cell(), 31);

    // Keyboard cues from the desktop show and hide it, repainting once each time.
    played.Services.Events.clear();
    form.SetFocusCues(false);
    // The second call changes nothing and must not repaint. The two repaints expected below are
    // one for hiding the frame and one for showing it again.
    form.SetFocusCues(false);
    EXPECT_FALSE(form.Scene().Frame.Shown);
    form.SetFocusCues(true);
    EXPECT_TRUE(form.Scene().Frame.Shown);
    EXPECT_EQ(played.Services.Events, TEvents({"repaint", "repaint"}));

    // A mouse-only game describes exactly the scene it did before keys existed.
    TRecordedForm mouse(deal);
    ClickOn(mouse.Form, TMouseButton::Left, 0);
    const TBoardScene plain = mouse.Form.Scene();
    EXPECT_FALSE(plain.Frame.Shown);
    // The reference is drawn straight from the engine's cards, with cell 0 as the selected one
    // because that is the card just clicked.
    const TBoardScene expected = DescribeBoard(mouse.Form.Engine().Cards(), 0);
    for (int cell = 0; cell < kCellCount; ++cell) {
        const auto at = static_cast<std::size_t>(cell);
        EXPECT_EQ(plain.Cells[at].Picture, expected.Cells[at].Picture) << "cell " << cell;
        EXPECT_EQ(plain.Cells[at].Selected, expected.Cells[at].Selected) << "cell " << cell;
    }
}

// Each case of the click table, once by keys and once by the mouse: the
// engine ends in the same state, and the keys' result is the one expected.
struct TKeyClickCase {
    const char* Name;
    // Cells activated in turn before the step under test, to bring the engine into the state the
    // row starts from: {50, 8} picks up 50 and then has the gap at 8 refuse it.
    std::vector<int> Before;
    int Cell;
    // True sends Esc to one form and a right click to the other; false sends Space and a left
    // click.
    bool Cancel;
    int SelFrom;
    // The gap that last refused the source, or -1. With 50 selected, a refusal at 8 leaves 50 and
    // 8; a later refusal at 52 replaces the 8 and keeps the 50.
    int SelTo;
    // Stands for two things at once: the cards differ from the starting layout, and Undo is
    // enabled.
    bool Moved;
    friend void PrintTo(const TKeyClickCase& row, std::ostream* os) { *os << row.Name; }
};

class KeysAsClicksTest : public testing::TestWithParam<TKeyClickCase> {};

TEST_P(KeysAsClicksTest, AsTheMouseDoes) {
    const TKeyClickCase& row = GetParam();
    const TBoard layout = BoardFromText(kNearlyWon);
    // Two forms on the same layout, one driven only by keys and one only by the mouse, so a
    // difference between them can come only from the way of input.
    TRecordedForm keys(layout);
    TRecordedForm mouse(layout);
    for (const int earlier : row.Before) {
        ActivateByKeys(keys.Form, earlier);
        ClickOn(mouse.Form, TMouseButton::Left, earlier);
    }
    FocusOn(keys.Form, row.Cell);
    keys.Form.KeyDown(row.Cancel ? TBoardKey::Cancel : TBoardKey::Activate);
    ClickOn(mouse.Form, row.Cancel ? TMouseButton::Right : TMouseButton::Left, row.Cell);

    const TGameEngine& game = keys.Form.Engine();
    EXPECT_EQ(game.SelFrom(), row.SelFrom);
    EXPECT_EQ(game.SelTo(), row.SelTo);
    EXPECT_EQ(game.Cards() != layout, row.Moved);
    EXPECT_EQ(keys.Services.Enabled(TCommand::Undo), row.Moved);
    // The expected values above check the keys against the table; these lines check them against
    // the mouse, down to the move that Undo would take back.
    EXPECT_EQ(game.Cards(), mouse.Form.Engine().Cards());
    EXPECT_EQ(game.SelFrom(), mouse.Form.Engine().SelFrom());
    EXPECT_EQ(game.SelTo(), mouse.Form.Engine().SelTo());
    EXPECT_EQ(game.UndoFrom(), mouse.Form.Engine().UndoFrom());
    // The focus stays on the cell acted upon, also after a move: 16 to 17 leaves it on 17, with
    // the card.
    EXPECT_EQ(keys.Form.Focus().Cell(), row.Cell);
    EXPECT_TRUE(keys.Form.Scene().Frame.Shown);
    // With a source, its cell must be drawn selected. Without one SelFrom is -1, which as an
    // unsigned index would run far past the cells, so max() turns to cell 0 and that must be drawn
    // unselected.
    EXPECT_EQ(keys.Form.Scene().Cells[static_cast<std::size_t>(std::max(row.SelFrom, 0))].Selected,
              row.SelFrom >= 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(KeyboardPlay, KeysAsClicksTest, testing::Values(
    TKeyClickCase{"nothing selected, a card: selected", {}, 50, false, 50, -1, false},
    TKeyClickCase{"nothing selected, a gap: nothing", {}, 4, false, -1, -1, false},
    TKeyClickCase{"a source, itself: cleared", {50}, 50, false, -1, -1, false},
    TKeyClickCase{"a source, another card: cleared", {50}, 0, false, -1, -1, false},
    TKeyClickCase{"a source, a gap that fits: moved", {16}, 17, false, -1, -1, true},
    TKeyClickCase{"a source, a gap that refuses: kept", {50}, 8, false, 50, 8, false},
    TKeyClickCase{"a source, a gap between gaps: kept", {50}, 52, false, 50, 52, false},
    TKeyClickCase{"refused, a gap that fits: moved", {16, 8}, 17, false, -1, -1, true},
    TKeyClickCase{"refused, another refusing gap", {50, 8}, 52, false, 50, 52, false},
    TKeyClickCase{"refused, the source: cleared", {50, 8}, 50, false, -1, -1, false},
    TKeyClickCase{"refused, another card: cleared", {50, 8}, 0, false, -1, -1, false},
    TKeyClickCase{"esc on a source: cleared", {50}, 50, true, -1, -1, false},
    TKeyClickCase{"esc elsewhere: cleared", {50}, 3, true, -1, -1, false},
    TKeyClickCase{"esc on refused: cleared", {50, 8}, 8, true, -1, -1, false},
    TKeyClickCase{"esc with nothing selected", {}, 8, true, -1, -1, false}),
    TByRowName());
// clang-format on

struct TCellNameCase {
    const char* Name;
    const char* Layout;
    // Counted from 0, while the spoken row and place count from 1: cell 15 is 15 / 9 = 1 and 15 %
    // 9 = 6, heard as row 2, place 7.
    int Cell;
    std::u16string Spoken;
    friend void PrintTo(const TCellNameCase& row, std::ostream* os) { *os << row.Name; }
};

class CellNameTest : public testing::TestWithParam<TCellNameCase> {};

TEST_P(CellNameTest, AsAPlayerSaysIt) {
    const TCellNameCase& row = GetParam();
    TRecordedForm played(BoardFromText(row.Layout));
    // The name is compared as UTF-16; the message repeats it in UTF-8 so that a failure shows
    // readable Russian.
    EXPECT_EQ(played.Form.CellName(row.Cell), row.Spoken)
        << "named \"" << Utf16ToUtf8(played.Form.CellName(row.Cell)) << '"';
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(KeyboardPlay, CellNameTest, testing::Values(
    TCellNameCase{"queen of spades", kSeedOneFirstDeal, 15, u"Дама пик, ряд 2, место 7"},
    TCellNameCase{"ten of hearts", kSeedOneFirstDeal, 14, u"Десятка червей, ряд 2, место 6"},
    TCellNameCase{"ace of diamonds", kSeedOneFirstDeal, 5, u"Туз бубен, ряд 1, место 6"},
    TCellNameCase{"two of clubs", kSeedOneFirstDeal, 2, u"Двойка треф, ряд 1, место 3"},
    TCellNameCase{"row 2, place 5", kSeedOneFirstDeal, 13, u"Девятка бубен, ряд 2, место 5"},
    TCellNameCase{"a gap, end of the first row", kSeedOneFirstDeal, 8, u"Пустое место, ряд 1, место 9"},
    TCellNameCase{"the last cell", kSeedOneFirstDeal, 53, u"Дама треф, ряд 6, место 9"},
    TCellNameCase{"jack of clubs", kSeedOneFirstDeal, 28, u"Валет треф, ряд 4, место 2"},
    TCellNameCase{"three of clubs, first of the last row", kSeedOneFirstDeal, 45, u"Тройка треф, ряд 6, место 1"},
    TCellNameCase{"four, with its yo", kNearlyWon, 16, u"Четвёрка бубен, ряд 2, место 8"},
    TCellNameCase{"five, with its yo", kNearlyWon, 50, u"Пятёрка треф, ряд 6, место 6"}),
    TByRowName());
// clang-format on

// A mouse release on a cell takes the keyboard's focus there, the board's
// corners and edges too; the frame hides until the next key.
class ClickFocusTest : public testing::TestWithParam<int> {};

TEST_P(ClickFocusTest, MovesTheFocusToTheCell) {
    TRecordedForm played(BoardFromText(kSeedOneFirstDeal));
    // Three rows and three places, 27 + 3 = 30, a cell that no row of the suite clicks. The keys
    // also show the frame, so both the new focus and the hidden frame must come from the click.
    Press(played.Form, "Down*3 Right*3");
    ASSERT_EQ(played.Form.Focus().Cell(), 30);
    ClickOn(played.Form, TMouseButton::Left, GetParam());
    EXPECT_EQ(played.Form.Focus().Cell(), GetParam());
    EXPECT_FALSE(played.Form.Scene().Frame.Shown);
}

// 0, 8, 45 and 53 the corners; 8 and 48 gaps; 31 beside the focus.
INSTANTIATE_TEST_SUITE_P(KeyboardPlay, ClickFocusTest, testing::Values(0, 8, 45, 53, 48, 31));

// A card or a gap between whatever neighbours, the ring's wrap from the last
// cell to the first included: its states and its name.
inline constexpr const char* kCardBetweenGaps =
    "0.0 0.1 0.2 0.3 .   0.5 0.6 0.7 .\n"
    "0.8 0.9 0.10 0.11 1.0 1.1 1.2 1.3 .\n"
    "1.4 1.5 1.6 1.7 1.8 1.9 1.10 1.11 2.0\n"
    "2.1 2.2 2.3 2.4 2.5 2.6 2.7 2.8 2.9\n"
    "2.10 2.11 3.0 3.1 3.2 3.3 3.4 3.5 3.6\n"
    "3.7 3.8 3.9 3.10 3.11 .   0.4 .   .\n";
// Gaps at 0, 1, 17, 51, 52 and 53. Round the wrap 53 lies between 52 and 0, and 0 between 53 and
// 1, so both take no card; 1 has the card at 2 beside it and does.
inline constexpr const char* kGapsRoundTheWrap =
    ".   .   0.2 0.3 0.0 0.5 0.6 0.7 0.1\n"
    "0.8 0.9 0.10 0.11 1.0 1.1 1.2 1.3 .\n"
    "1.4 1.5 1.6 1.7 1.8 1.9 1.10 1.11 2.0\n"
    "2.1 2.2 2.3 2.4 2.5 2.6 2.7 2.8 2.9\n"
    "2.10 2.11 3.0 3.1 3.2 3.3 3.4 3.5 3.6\n"
    "3.7 3.8 3.9 3.10 3.11 0.4 .   .   .\n";

struct TCellStateCase {
    const char* Name;
    const char* Layout;
    int Cell;
    bool Gap;
    // True just for a gap with a gap on each side. A card gives false even between two gaps, as at
    // 51 of the first layout, and one neighbouring card is enough to make it false for a gap.
    bool TakesNoCard;
    std::u16string Spoken;
    friend void PrintTo(const TCellStateCase& row, std::ostream* os) { *os << row.Name; }
};

class CellStateTest : public testing::TestWithParam<TCellStateCase> {};

TEST_P(CellStateTest, AsAReaderHearsIt) {
    const TCellStateCase& row = GetParam();
    TRecordedForm played(BoardFromText(row.Layout));
    const TCellStates states = played.Form.CellStates(row.Cell);
    EXPECT_EQ(states.Gap, row.Gap);
    EXPECT_EQ(states.TakesNoCard, row.TakesNoCard);
    EXPECT_EQ(played.Form.CellName(row.Cell), row.Spoken)
        << "named \"" << Utf16ToUtf8(played.Form.CellName(row.Cell)) << '"';
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(KeyboardPlay, CellStateTest, testing::Values(
    TCellStateCase{"a card between two gaps", kCardBetweenGaps, 51, false, false, u"Пятёрка треф, ряд 6, место 7"},
    TCellStateCase{"a gap between a card and a gap", kCardBetweenGaps, 52, true, false, u"Пустое место, ряд 6, место 8"},
    TCellStateCase{"a gap between two cards", kCardBetweenGaps, 50, true, false, u"Пустое место, ряд 6, место 6"},
    TCellStateCase{"a gap between two gaps", kNearlyWon, 52, true, true, u"Пустое место, ряд 6, место 8"},
    TCellStateCase{"the last cell, a gap before the first card", kNearlyWon, 53, true, false, u"Пустое место, ряд 6, место 9"},
    TCellStateCase{"the last cell, between two gaps round the wrap", kGapsRoundTheWrap, 53, true, true, u"Пустое место, ряд 6, место 9"},
    TCellStateCase{"the first cell, between two gaps round the wrap", kGapsRoundTheWrap, 0, true, true, u"Пустое место, ряд 1, место 1"},
    TCellStateCase{"a gap after two gaps", kGapsRoundTheWrap, 1, true, false, u"Пустое место, ряд 1, место 2"},
    TCellStateCase{"the first cell, a card", kNearlyWon, 0, false, false, u"Туз треф, ряд 1, место 1"},
    TCellStateCase{"the end of the first row, a card", kGapsRoundTheWrap, 8, false, false, u"Двойка треф, ряд 1, место 9"},
    TCellStateCase{"the start of the last row, a card", kNearlyWon, 45, false, false, u"Восьмёрка пик, ряд 6, место 1"}),
    TByRowName());
// clang-format on

// The winning move is heard (the gap it leaves makes its neighbour one that
// takes no card), then the new deal, before anything else happens.
TEST(KeyboardPlay, TheWinAndTheNewDealAreHeard) {
    TRecordedForm played(BoardFromText(kNearlyWon));
    TRecordingListener listener;
    played.Form.AttachListener(listener);
    // Picks up the five of clubs, whose place is the gap at 4; its events are cleared so that the
    // list starts with the winning move.
    ClickOn(played.Form, TMouseButton::Left, 50);
    listener.Events.clear();
    ClickOn(played.Form, TMouseButton::Left, 4);
    // Guards the two iterators below, which step two events past the beginning.
    ASSERT_GE(listener.Events.size(), 2U);
    EXPECT_EQ(TEvents(listener.Events.begin(), listener.Events.begin() + 2), TEvents({"name 4", "name 50"}));
    // A move renames its two cells, so the third "name" event is where the new deal begins. Should
    // there be none, `deal` is the end of the list, and the count of the new deal's names below
    // fails at zero.
    const auto deal = std::find_if(listener.Events.begin() + 2, listener.Events.end(),
                                   [](const std::string& event) { return event.rfind("name ", 0) == 0; });
    const TEvents move(listener.Events.begin(), deal);
    // With 50 emptied, 51 has gaps at 50 and 52. The change has to be heard in the move's part of
    // the list, before the new cards replace it.
    EXPECT_TRUE(AnyHolds(move, "state 51")) << "the gap at 51 now between two gaps";
    // A bound instead of all 54 cells, because a cell that happens to get the same content again
    // need not be renamed.
    EXPECT_GT(CountStartingWith(TEvents(deal, listener.Events.end()), "name "), 40U) << "the new deal";
}

// Gap, selected, focused and "takes no card" are states, apart from the name.
TEST(KeyboardPlay, CellStates) {
    TRecordedForm played(BoardFromText(kNearlyWon));
    TMainForm& form = played.Form;
    ActivateByKeys(form, 50);
    // Takes the focus from 50 to 52 and leaves the selection behind, so the two states can be
    // checked on different cells.
    Press(form, "Right*2");
    const TCellStates gapBetweenGaps = form.CellStates(52);
    EXPECT_TRUE(gapBetweenGaps.Gap && gapBetweenGaps.Focused && gapBetweenGaps.TakesNoCard);
    EXPECT_FALSE(gapBetweenGaps.Selected);
    const TCellStates source = form.CellStates(50);
    EXPECT_TRUE(source.Selected && !source.Gap && !source.Focused && !source.TakesNoCard);
    // A gap with a card on one side takes what fits it.
    EXPECT_TRUE(!form.CellStates(51).TakesNoCard && !form.CellStates(53).TakesNoCard);
    // The gap at 4 has cards on both sides; 53 above has its card at cell 0, round the wrap.
    EXPECT_TRUE(!form.CellStates(4).TakesNoCard && form.CellStates(4).Gap);
    // Focused and taking no card, the cell still has the plain name of a gap: the states do not
    // leak into it.
    EXPECT_EQ(form.CellName(52), u"Пустое место, ряд 6, место 8");
}

// What the listener hears as keys move the focus and a card moves.
struct TListenerCase {
    const char* Name;
    // Keys that bring the form into position; what they cause is thrown away before `Keys` are
    // pressed.
    const char* Setup;
    const char* Keys;
    // The exact list in order, so an extra, missing or misplaced event fails the row; an empty
    // list demands silence.
    TEvents Events;
    friend void PrintTo(const TListenerCase& row, std::ostream* os) { *os << row.Name; }
};

class ListenerTest : public testing::TestWithParam<TListenerCase> {};

TEST_P(ListenerTest, HearsEachChange) {
    const TListenerCase& row = GetParam();
    TRecordedForm played(BoardFromText(kNearlyWon));
    TRecordingListener listener;
    played.Form.AttachListener(listener);
    Press(played.Form, row.Setup);
    // The listener has been attached since before the setup keys, so their events must go first.
    listener.Events.clear();
    Press(played.Form, row.Keys);
    EXPECT_EQ(listener.Events, row.Events);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(KeyboardPlay, ListenerTest, testing::Values(
    TListenerCase{"focus moves", "", "Right", {"state 0 focused", "state 1 focused", "focus 1"}},
    TListenerCase{"focus wraps", "", "Left", {"state 0 focused", "state 53 focused", "focus 53"}},
    TListenerCase{"esc as the first key only shows the frame", "", "Esc", {}},
    TListenerCase{"a card selected", "Right*5 Down*5", "Space",
                  {"state 50 selected", "selection -1>50", "said Выбрана карта: Пятёрка треф"}},
    TListenerCase{"selection dropped", "Right*5 Down*5 Space", "Esc",
                  {"state 50 selected", "selection 50>-1", "said Выбор снят"}},
    // 1.3 leaves 16 for 17: two names; 16 loses the selection and becomes
    // a gap, 17 stops being one; the gap at 8 is untouched.
    TListenerCase{"a card moved", "Right*7 Down Space Right", "Space",
                  {"name 16", "name 17", "state 16 gap selected", "state 17 gap", "selection 16>-1",
                   "said Четвёрка бубен — ряд 2, место 9"}},
    TListenerCase{"a refused gap changes nothing heard", "End Left*3 Space Home Right*8", "Space", {}},
    // 51 has a card on its left: a gap like any other, its name says it all.
    TListenerCase{"a gap beside a card is only reached", "End Left*3", "Right",
                  {"state 50 focused", "state 51 focused", "focus 51"}},
    TListenerCase{"a gap between two gaps says it takes no card", "End", "Left",
                  {"state 52 focused", "state 53 focused", "focus 52",
                   "said Пустое место, ряд 6, место 8: между двумя пустыми местами, сюда карту не положить"}}),
    TByRowName());
// clang-format on

TEST(KeyboardPlay, UndoAndNewDealRenameTheCells) {
    TRecordedForm played(BoardFromText(kNearlyWon));
    TRecordingListener listener;
    played.Form.AttachListener(listener);
    // 7 + 9 = 16 picks up the four of diamonds, and one step right, at 17, puts it down. The focus
    // is left on 17, which the last check below counts on.
    Press(played.Form, "Right*7 Down Space Right Space");
    listener.Events.clear();
    played.Form.UndoCommand();
    // No "selected" and no "selection" here, as the move had already dropped the selection. The
    // card is announced where it came back to: cell 16, row 2, place 8.
    EXPECT_EQ(listener.Events, TEvents({"name 16", "name 17", "state 16 gap", "state 17 gap",
                                        "said Ход отменён: Четвёрка бубен — ряд 2, место 8"}));
    listener.Events.clear();
    played.Form.NewGameCommand();
    EXPECT_GT(CountStartingWith(listener.Events, "name "), 40U);
    // The focus keeps its cell through a new deal, so there is no move to report even though the
    // card under it may be another.
    EXPECT_EQ(CountStartingWith(listener.Events, "focus"), 0U);
    // Said once, last, with the framed cell.
    ASSERT_FALSE(listener.Events.empty());
    EXPECT_EQ(CountStartingWith(listener.Events, "said "), 1U);
    // The name is read after the deal, so the words must describe what now lies at 17, not the
    // card that was there before.
    EXPECT_EQ(listener.Events.back(), "said Новый расклад. " + Utf16ToUtf8(played.Form.CellName(17)));
}

// The solver's line for the first deal of seed 1, by the arrow keys and
// Space alone, to the congratulation and a new deal.
TEST(KeyboardPlay, WinsADealByKeysAlone) {
    const TBoard deal = DealFor({1, 1});
    TSolveLimits limits;
    // Bounds the search, so the test cannot run on for long; if no win is found within it, the
    // assertion on the outcome stops the test here.
    limits.Positions = 50'000;
    const TSolveResult result = Solve(deal, limits);
    ASSERT_TRUE(result.Outcome == TDealOutcome::Won);

    TRecordedForm played(deal);
    TMainForm& form = played.Form;
    // The test's own copy of the board, kept apart from the form, because the form deals anew as
    // soon as the game is won and its final layout can no longer be read.
    TBoard expected = deal;
    for (const TMove& move : result.Line) {
        // Looked at before every move: no congratulation and no won layout may come while moves
        // are left, so the win has to belong to the last one.
        ASSERT_FALSE(AnyHolds(played.Services.Events, "info"));
        ASSERT_FALSE(IsWonLayout(expected));
        // A move exchanges a card and a gap, so a swap is all the copy needs.
        std::swap(expected[static_cast<std::size_t>(move.From)], expected[static_cast<std::size_t>(move.To)]);
        ActivateByKeys(form, move.From);
        // Stops at the first card not picked up; going on would send every later move astray and
        // hide where it began.
        ASSERT_EQ(form.Engine().SelFrom(), move.From);
        ActivateByKeys(form, move.To);
    }
    ASSERT_TRUE(IsWonLayout(expected));
    const TEvents& events = played.Services.Events;
    const auto congratulation =
        std::find(events.begin(), events.end(), TRecordingServices::Information(txtWinCaption, txtWinText));
    // Something must come before the congratulation, since the won board is repainted first; and
    // it must be found at all, or the step past it below would leave the list.
    ASSERT_TRUE(congratulation != events.end() && congratulation != events.begin());
    EXPECT_EQ(CountStartingWith(events, "info"), 1U);
    // The new deal is painted once, and nothing else is asked of the window after the message.
    EXPECT_EQ(TEvents(congratulation + 1, events.end()), TEvents({"repaint"}));
    // The won layout is gone from the engine, which shows that the new deal has really been laid
    // out.
    EXPECT_NE(form.Engine().Cards(), expected);
    EXPECT_EQ(BoardFault(form.Engine().Cards()), "");
    EXPECT_FALSE(played.Services.Enabled(TCommand::Undo));
    // Neither the win nor the new deal hides the frame; no mouse was used, so a player at the keys
    // can go on at once.
    EXPECT_TRUE(form.Scene().Frame.Shown);
}

}  // namespace
