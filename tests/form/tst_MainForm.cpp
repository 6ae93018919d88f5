// SPDX-License-Identifier: MIT
// The shared main form with a recording window: what each click and command
// asks of the window, in order, and the commands' states the window shows.
// The engine has returned before the window is asked for anything.

#include "BoardFixtures.h"
#include "PlayCases.h"
#include "RecordingFormServices.h"
#include "TestRandom.h"
#include "UnitTest.h"

#include "layout/BoardGeometry.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace tarvel;
using namespace tarvel::test;

namespace {

using TEvents = std::vector<std::string>;

void Play(TMainForm& form, std::string_view clicks) {
    PlayClicks(clicks, [&](TMouseButton button, int cell) { form.ClickCell(button, cell); });
}

// The ordered deck with the five of clubs moved out to cell 48: moving it
// back from 48 to 4 wins.
TBoard OneMoveFromWon() {
    TBoard layout{};
    LayOutOrderedDeck(layout);
    std::swap(layout[4], layout[48]);
    return layout;
}

TEST(MainForm, StartDealsGreysUndoAndRepaints) {
    TRecordedForm game;
    game.Form.Start(1);
    EXPECT_EQ(FormatBoard(game.Form.Engine().Cards()), std::string(kSeedOneFirstDeal));
    EXPECT_EQ(game.Services.Events, TEvents({"repaint"}));
    EXPECT_FALSE(game.Services.Enabled(TCommand::Undo));
    EXPECT_TRUE(game.Services.InStep());
}

// Every release ends in exactly one repaint, whatever it did; Undo shows
// enabled after a move and only then.
class FormSelectionTest : public testing::TestWithParam<TSelectionCase> {};

TEST_P(FormSelectionTest, OneRepaintEachRelease) {
    const TSelectionCase& row = GetParam();
    TRecordedForm game(BoardFromText(kPlayBoard));
    Play(game.Form, row.Clicks);

    EXPECT_EQ(game.Services.Events, TEvents(ReleaseCount(row.Clicks), "repaint"));
    EXPECT_EQ(game.Services.Enabled(TCommand::Undo), row.Moved);
    EXPECT_TRUE(game.Services.InStep());
}

INSTANTIATE_TEST_SUITE_P(MainForm, FormSelectionTest, testing::ValuesIn(SelectionCases()), TByRowName());

// Undo greys the command and repaints, whether or not it took a move back.
class FormUndoTest : public testing::TestWithParam<TUndoCase> {};

TEST_P(FormUndoTest, GreysAndRepaints) {
    const TUndoCase& row = GetParam();
    const TBoard layout = BoardFromText(kPlayBoard);
    TRecordedForm game(layout);
    Play(game.Form, row.Before);
    const TBoard played = game.Form.Engine().Cards();
    Play(game.Form, row.After);
    game.Services.Events.clear();

    game.Form.UndoCommand();
    EXPECT_EQ(game.Form.Engine().Cards(), row.TakesBack ? layout : played);
    EXPECT_EQ(game.Services.Events, TEvents({"repaint"}));
    EXPECT_FALSE(game.Services.Enabled(TCommand::Undo));

    game.Form.UndoCommand();
    EXPECT_EQ(game.Services.Events, TEvents({"repaint", "repaint"}));
    EXPECT_FALSE(game.Services.Enabled(TCommand::Undo));
}

INSTANTIATE_TEST_SUITE_P(MainForm, FormUndoTest, testing::ValuesIn(UndoCases()), TByRowName());

TEST(MainForm, NewGameAfterAMoveGreysUndo) {
    TRecordedForm game(BoardFromText(kPlayBoard));
    Play(game.Form, Clicks({{'L', kSource}, {'L', kFitGap}, {'L', kOtherCard}}));
    ASSERT_TRUE(game.Services.Enabled(TCommand::Undo));
    game.Services.Events.clear();

    game.Form.NewGameCommand();
    EXPECT_EQ(game.Services.Events, TEvents({"repaint"}));
    EXPECT_FALSE(game.Services.Enabled(TCommand::Undo));
    EXPECT_EQ(game.Form.Engine().SelFrom(), kNoCell);
}

// The player sees the won board, then the congratulation, then a new deal
// with Undo greyed.
TEST(MainForm, WinSequence) {
    TRecordedForm game(OneMoveFromWon());
    game.Form.ClickCell(TMouseButton::Left, 48);
    game.Form.ClickCell(TMouseButton::Left, 4);

    EXPECT_EQ(game.Services.Events,
              TEvents({"repaint", "repaint won", TRecordingServices::Information(txtWinCaption, txtWinText),
                       "repaint"}));
    EXPECT_FALSE(game.Services.Enabled(TCommand::Undo));
    const TGameEngine& engine = game.Form.Engine();
    EXPECT_FALSE(engine.IsSolved());
    EXPECT_FALSE(engine.CanUndo());
    EXPECT_TRUE(engine.Cards()[kFixedGapTop].Empty && engine.Cards()[kFixedGapSecond].Empty);
    EXPECT_EQ(BoardFault(engine.Cards()), "");
}

// A release at a pixel reaches the cell under it, or no cell between cells
// and outside the client area.
struct TMouseUpCase {
    const char* Name;
    int X;
    int Y;
    int SelFrom;
    friend void PrintTo(const TMouseUpCase& row, std::ostream* os) { *os << row.Name; }
};

class MouseUpTest : public testing::TestWithParam<TMouseUpCase> {};

TEST_P(MouseUpTest, FindsTheCell) {
    TRecordedForm game(BoardFromText(kPlayBoard));
    game.Form.MouseUp(TMouseButton::Left, GetParam().X, GetParam().Y);
    EXPECT_EQ(game.Form.Engine().SelFrom(), GetParam().SelFrom);
    EXPECT_EQ(game.Services.Events, TEvents({"repaint"}));
}

const TRect kSourceRect = CardRect(kSource);

INSTANTIATE_TEST_SUITE_P(
    MainForm, MouseUpTest,
    testing::Values(TMouseUpCase{"inside the card", kSourceRect.Left + 5, kSourceRect.Top + 5, kSource},
                    TMouseUpCase{"its bottom-right edge", kSourceRect.Right, kSourceRect.Bottom, kSource},
                    TMouseUpCase{"in the gutter", kSourceRect.Right + 1, kSourceRect.Top + 5, kNoCell},
                    TMouseUpCase{"left of the client area", -3, kSourceRect.Top + 5, kNoCell}),
    TByRowName());

// A command asks for its one effect, and the board is left alone.
struct TCommandCase {
    const char* Name;
    TCommand Command;
    bool HelpFile;
    TEvents Events;
    friend void PrintTo(const TCommandCase& row, std::ostream* os) { *os << row.Name; }
};

class CommandTest : public testing::TestWithParam<TCommandCase> {};

TEST_P(CommandTest, AsksForItsOneEffect) {
    const TCommandCase& row = GetParam();
    TRecordedForm game(BoardFromText(kPlayBoard));
    Play(game.Form, Clicks({{'L', kSource}}));
    game.Services.Events.clear();
    game.Services.HelpFilePresent = row.HelpFile;

    game.Form.Run(row.Command);
    EXPECT_EQ(game.Services.Events, row.Events);
    EXPECT_EQ(game.Form.Engine().SelFrom(), kSource);
}

INSTANTIATE_TEST_SUITE_P(
    MainForm, CommandTest,
    testing::Values(TCommandCase{"Exit", TCommand::Exit, true, {"close"}},
                    TCommandCase{"About", TCommand::About, true, {"about"}},
                    TCommandCase{"Rules with the help file", TCommand::Rules, true, {"help file?", "help"}},
                    TCommandCase{"Rules without it",
                                 TCommand::Rules,
                                 false,
                                 {"help file?", TRecordingServices::Error(txtErrorCaption, txtHelpMissing)}}),
    TByRowName());

// A greyed command does nothing at all, however it arrives (a shortcut that
// a front-end lets through, a browser's key): the pending selection stays.
// Once enabled, the same Run takes the move back.
TEST(MainForm, GreyedCommandDoesNothing) {
    const TBoard layout = BoardFromText(kPlayBoard);
    TRecordedForm game(layout);
    Play(game.Form, Clicks({{'L', kSource}}));
    game.Services.Events.clear();
    ASSERT_FALSE(game.Form.CommandEnabled(TCommand::Undo));

    game.Form.Run(TCommand::Undo);
    EXPECT_EQ(game.Services.Events, TEvents());
    EXPECT_EQ(game.Form.Engine().SelFrom(), kSource);

    Play(game.Form, Clicks({{'L', kFitGap}}));
    ASSERT_TRUE(game.Form.CommandEnabled(TCommand::Undo));
    game.Services.Events.clear();
    game.Form.Run(TCommand::Undo);
    EXPECT_EQ(game.Form.Engine().Cards(), layout);
    EXPECT_EQ(game.Services.Events, TEvents({"repaint"}));
    EXPECT_FALSE(game.Services.Enabled(TCommand::Undo));
}

// The help file is looked for at every command: one put there after a
// failed command is found by the next.
TEST(MainForm, RulesLooksForTheFileEachTime) {
    TRecordedForm game;
    game.Form.RulesCommand();
    game.Services.HelpFilePresent = true;
    game.Form.RulesCommand();
    game.Services.HelpFilePresent = false;
    game.Form.RulesCommand();
    const std::string missing = TRecordingServices::Error(txtErrorCaption, txtHelpMissing);
    EXPECT_EQ(game.Services.Events,
              TEvents({"help file?", missing, "help file?", "help", "help file?", missing}));
}

// The menu as the player reads it: the bar's titles, each caption with one
// accelerator letter, and no letter twice on the bar (Alt and the letter
// would open the wrong menu). Inside the Help menu the game's own captions
// share П (Правила, О программе): Windows then steps between the two.
TEST(MainMenu, AsThePlayerReadsIt) {
    std::vector<std::u16string> bar;
    std::vector<char16_t> barLetters;
    for (const TMenuItem& item : kMainMenu) {
        if (item.Entry == TMenuEntry::Separator) {
            continue;
        }
        const std::u16string_view caption = Text(item.Caption);
        const std::size_t mark = caption.find(u'&');
        ASSERT_NE(mark, std::u16string_view::npos) << std::string(item.Name);
        ASSERT_LT(mark + 1, caption.size()) << std::string(item.Name);
        EXPECT_EQ(caption.find(u'&', mark + 1), std::u16string_view::npos) << std::string(item.Name);
        if (item.OnBar) {
            std::u16string shown(caption);
            std::erase(shown, u'&');
            bar.push_back(shown);
            char16_t letter = caption[mark + 1];
            // Lower case, for the Russian letters the captions use.
            if (letter >= u'А' && letter <= u'Я') {
                letter = static_cast<char16_t>(letter + (u'а' - u'А'));
            }
            barLetters.push_back(letter);
        }
    }
    EXPECT_EQ(bar, std::vector<std::u16string>({u"Игра", u"Отмена", u"Справка"}));
    std::sort(barLetters.begin(), barLetters.end());
    EXPECT_EQ(std::adjacent_find(barLetters.begin(), barLetters.end()), barLetters.end())
        << "an accelerator letter twice on the bar";
}

// A shortcut as menus show it beside a caption, modifiers in the order the
// desktops write them.
struct TLabelCase {
    const char* Name;
    TShortcut Shortcut;
    const char* Label;
    friend void PrintTo(const TLabelCase& row, std::ostream* os) { *os << row.Name; }
};

class ShortcutLabelTest : public testing::TestWithParam<TLabelCase> {};

TEST_P(ShortcutLabelTest, AsShown) {
    EXPECT_EQ(ShortcutLabel(GetParam().Shortcut), GetParam().Label);
}

INSTANTIATE_TEST_SUITE_P(
    MainMenu, ShortcutLabelTest,
    testing::Values(TLabelCase{"none", {}, ""}, TLabelCase{"a function key", {FunctionKey(2)}, "F2"},
                    TLabelCase{"the last function key", {FunctionKey(12)}, "F12"},
                    TLabelCase{"Ctrl and a letter", {LetterKey('Z'), modCtrl}, "Ctrl+Z"},
                    TLabelCase{
                        "all three", {LetterKey('R'), modShift | modAlt | modCtrl}, "Ctrl+Alt+Shift+R"},
                    TLabelCase{"Alt and a function key", {FunctionKey(4), modAlt}, "Alt+F4"}),
    TByRowName());

// Random clicks, deals and undos: Undo's state on screen always follows the
// game, and every call ends in exactly one repaint.
TEST(MainForm, RandomPlayKeepsUndoInStep) {
    TRecordedForm game;
    game.Form.Start(20261216);
    TTestRandom random(43);
    int moves = 0;
    for (int step = 0; step < 20000; ++step) {
        game.Services.Events.clear();
        const std::uint32_t roll = random.Bounded(1000);
        if (roll < 2) {
            game.Form.NewGameCommand();
        } else if (roll < 30) {
            game.Form.UndoCommand();
        } else {
            const TGameEngine& engine = game.Form.Engine();
            int cell = static_cast<int>(random.Bounded(kCellCount + 1)) - 1;
            // Often a chosen source goes to a gap it fits, so moves happen.
            if (engine.SelFrom() != kNoCell && random.Bounded(2) == 0) {
                for (int gap = 0; gap < kCellCount; ++gap) {
                    if (engine.Cards()[gap].Empty && MoveAllowed(engine.Cards(), engine.SelFrom(), gap)) {
                        cell = gap;
                        break;
                    }
                }
            }
            const TBoard before = engine.Cards();
            game.Form.ClickCell(roll < 970 ? TMouseButton::Left : TMouseButton::Right, cell);
            moves += engine.Cards() != before ? 1 : 0;
        }
        const TEvents& events = game.Services.Events;
        ASSERT_EQ(std::count(events.begin(), events.end(), "repaint"), 1) << "step " << step;
        ASSERT_EQ(game.Services.Enabled(TCommand::Undo), game.Form.Engine().CanUndo()) << "step " << step;
    }
    EXPECT_GT(moves, 400) << "only " << moves << " moves were made";
}

}  // namespace
