// SPDX-License-Identifier: MIT
#include "ui/MainUnit.h"

#include "images/ProgramIcon.h"
#include "layout/BoardGeometry.h"
#include "layout/Colours.h"
#include "platform/AnsiText.h"
#include "platform/ApplicationTitle.h"
#include "platform/Clock.h"
#include "platform/ExecutableFile.h"
#include "platform/MessageBoxes.h"
#include "platform/Screen.h"
#include "texts/InterfaceTexts.h"
#include "ui/AboutWnd.h"
#include "ui/DisplayText.h"
#include "ui/WindowPlacement.h"
#include "ui_TfrmMain.h"

#include <QApplication>
#include <QLayout>
#include <QPainter>

namespace tarvel {

namespace {
TMouseButton EngineButton(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return TMouseButton::Left;
        case Qt::RightButton:
            return TMouseButton::Right;
        case Qt::MiddleButton:
            return TMouseButton::Middle;
        default:
            return TMouseButton::Other;
    }
}
}  // namespace

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::TfrmMain>()), Game(*this) {
    ui->setupUi(this);
    ui->BoardView->SetHandlers([this](QPainter& painter) { FormPaint(painter); },
                               [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                                   FormMouseUp(button, shift, x, y);
                               });
    connect(ui->mnuNewGame, &QAction::triggered, this, &TfrmMain::mnuNewGameClick);
    connect(ui->mnuUndo, &QAction::triggered, this, &TfrmMain::mnuUndoClick);
    connect(ui->mnuExit, &QAction::triggered, this, &TfrmMain::mnuExitClick);
    connect(ui->mnuRules, &QAction::triggered, this, &TfrmMain::mnuRulesClick);
    connect(ui->mnuAbout, &QAction::triggered, this, &TfrmMain::mnuAboutClick);
    setWindowIcon(ProgramIcon());
    // Also for the windows the game opens without an owner: the help window.
    QApplication::setWindowIcon(windowIcon());
    // The board view fills the table before it draws the pictures.
    ImageList.FlattenOnto(kTableColour);

    // Painting is double-buffered by Qt's backing store; nothing to switch on.
    Game.Seed(static_cast<std::uint32_t>(platform::SecondsSinceEpoch()));

    platform::SetApplicationTitle(Text(txtTitle));
    setWindowTitle(Text(txtTitle));
    SetCaptions();
    SetClientSize();
    // Before the first show the outer size is the window plus its menu bar;
    // the window manager's frame is not known yet.
    move(CentredTopLeft(platform::PrimaryScreenSize(), frameGeometry().size()));

    HelpFileName = platform::ExecutableFolder() + QStringLiteral("/help.chm");
    Game.InitDeck();
}

TfrmMain::~TfrmMain() {
    // Every help window closes with the game, before the form goes away.
    Help.Close();
}

void TfrmMain::SetCaptions() {
    ui->mnuGame->setTitle(Text(txtMenuGame));
    ui->mnuNewGame->setText(Text(txtMenuNewGame));
    ui->mnuExit->setText(Text(txtMenuExit));
    ui->mnuUndo->setText(Text(txtMenuUndo));
    ui->mnuHelp->setTitle(Text(txtMenuHelp));
    ui->mnuRules->setText(Text(txtMenuRules));
    ui->mnuAbout->setText(Text(txtMenuAbout));
}

void TfrmMain::SetClientSize() {
    // The client area is what lies under the menu bar: the board view.
    layout()->activate();
    const QSize chrome = size() - ui->BoardView->size();
    resize(QSize(kClientWidth, kClientHeight) + chrome);
}

void TfrmMain::FormPaint(QPainter& painter) {
    DrawBoard(painter);
}

void TfrmMain::DrawBoard(QPainter& painter) {
    const TBoard& cards = Game.Cards();
    for (std::int32_t cell = 0; cell < kCellCount; ++cell) {
        const TRect rect = CardRect(cell);
        const TDrawStyle style = cell == Game.SelFrom() ? TDrawStyle::Selected : TDrawStyle::Normal;
        ImageList.Draw(painter, CardImageIndex(cards[static_cast<std::size_t>(cell)]),
                       QPoint(rect.Left, rect.Top), style);
    }
}

void TfrmMain::FormMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers /*shift*/, int x, int y) {
    SelectCellAt(button, x, y);
    Game.TryMove();
}

void TfrmMain::SelectCellAt(Qt::MouseButton button, int x, int y) {
    Game.SelectCell(EngineButton(button), CellAt(x, y));
}

void TfrmMain::mnuNewGameClick() {
    Game.NewGame();
}

void TfrmMain::mnuUndoClick() {
    Game.UndoMove();
}

void TfrmMain::mnuExitClick() {
    close();
}

void TfrmMain::mnuRulesClick() {
    // Checked at every command, so a file put there meanwhile is found; a
    // directory of that name is no help file.
    if (platform::IsRegularFile(HelpFileName)) {
        // An engine that is absent or refuses the file shows nothing, and the game says nothing.
        Help.ShowHelp(HelpFileName);
    } else {
        platform::ShowErrorBox(this, InterfaceTexts[txtErrorCaption], InterfaceTexts[txtHelpMissing]);
    }
}

void TfrmMain::mnuAboutClick() {
    // Modal: the main window takes no input until the box is closed.
    if (AboutBox != nullptr) {
        AboutBox->exec();
    }
}

void TfrmMain::Repaint() {
    // repaint(), not update(): the board is on screen before the engine goes on.
    ui->BoardView->repaint();
}

void TfrmMain::SetUndoEnabled(bool enabled) {
    ui->mnuUndo->setEnabled(enabled);
}

void TfrmMain::ShowInformation(const char* caption, const char* text) {
    platform::ShowInformationBox(this, caption, text);
}

}  // namespace tarvel
