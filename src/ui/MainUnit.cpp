// SPDX-License-Identifier: MIT
#include "ui/MainUnit.h"

#include "images/ProgramIcon.h"
#include "layout/BoardGeometry.h"
#include "platform/ApplicationTitle.h"
#include "platform/Clock.h"
#include "platform/ExecutableFile.h"
#include "platform/MessageBoxes.h"
#include "platform/Screen.h"
#include "ui/AboutWnd.h"
#include "ui/BoardZoom.h"
#include "ui/DisplayText.h"
#include "ui/QtCentring.h"
#include "ui_TfrmMain.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

namespace tarvel {

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::TfrmMain>()), Form(*this) {
    ui->setupUi(this);
    ui->BoardView->Attach(Form);
    // The board has the keys whenever the window is active.
    ui->BoardView->setFocus();
    setWindowIcon(ProgramIcon());
    // Also for the windows the game opens without an owner: the help window.
    QApplication::setWindowIcon(windowIcon());
    // Painting is double-buffered by Qt's backing store; nothing to switch on.

    platform::SetApplicationTitle(ToQString(Text(txtTitle)));
    setWindowTitle(ToQString(Text(txtTitle)));
    BuildMenu();
    SetClientSize();
    // Before the first show the outer size is the window plus its menu bar;
    // the window manager's frame is not known yet. Centred on the whole
    // screen, then kept off the panels and the screen's edges.
    const QSize outer = frameGeometry().size();
    move(
        KeptInside(platform::PrimaryWorkArea(), CentredTopLeft(platform::PrimaryScreenSize(), outer), outer));

    HelpFileName = platform::ExecutableFolder() + u'/' + ToQString(kHelpFileName);
    // A help viewer that froze or died: said once, in a box of this window's,
    // after the engine has finished with it. F1 again starts a fresh one.
    Help.SetFaultHandler([this] {
        QMetaObject::invokeMethod(
            this, [this] { ShowError(txtErrorCaption, txtHelpNotShown); }, Qt::QueuedConnection);
    });
    Form.Start(static_cast<std::uint32_t>(platform::SecondsSinceEpoch()));
}

TfrmMain::~TfrmMain() {
    // Every help window closes with the game, before the form goes away.
    Help.Close();
}

namespace {

QKeySequence KeySequence(TShortcut shortcut) {
    if (shortcut.Empty()) {
        return {};
    }
    const int key = shortcut.Key.Kind == TMenuKey::TKind::Letter ? Qt::Key_A + (shortcut.Key.Code - 'A')
                                                                 : Qt::Key_F1 + (shortcut.Key.Code - 1);
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ControlModifier, (shortcut.Modifiers & modCtrl) != 0);
    modifiers.setFlag(Qt::ShiftModifier, (shortcut.Modifiers & modShift) != 0);
    modifiers.setFlag(Qt::AltModifier, (shortcut.Modifiers & modAlt) != 0);
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}

}  // namespace

void TfrmMain::BuildMenu() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("mnuMain"));
    setMenuBar(bar);
    QMenu* menu = nullptr;
    // F10 opens the menu bar, at its first menu, as on GNOME and Windows.
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, bar, [bar] {
        if (!bar->actions().isEmpty()) {
            bar->setActiveAction(bar->actions().first());
        }
    });
    for (const TMenuItem& item : kMainMenu) {
        const QString name = QString::fromLatin1(item.Name.data(), static_cast<qsizetype>(item.Name.size()));
        if (item.Entry == TMenuEntry::Menu) {
            menu = bar->addMenu(ToQString(Text(item.Caption)));
            menu->setObjectName(name);
            continue;
        }
        auto* action = new QAction(this);
        action->setObjectName(name);
        if (item.Entry == TMenuEntry::Separator) {
            action->setSeparator(true);
        } else {
            action->setText(ToQString(Text(item.Caption)));
            action->setShortcut(KeySequence(item.Shortcut));
            const TCommand command = item.Command;
            connect(action, &QAction::triggered, this, [this, command] { Form.Run(command); });
            Commands.emplace_back(command, action);
        }
        if (item.OnBar) {
            bar->addAction(action);
        } else {
            menu->addAction(action);
        }
    }
}

void TfrmMain::SetClientSize() {
    // The client area is what lies under the menu bar: the board view.
    layout()->activate();
    const QSize chrome = size() - ui->BoardView->size();
    ui->BoardView->SetZoom(ZoomFor(*screen(), chrome));
    resize(ui->BoardView->sizeHint() + chrome);
}

qreal TfrmMain::ZoomFor(const QScreen& on, QSize chrome) const {
    // The window manager's frame is known only once the window is shown.
    const QSize frame = frameGeometry().size() - size();
    return BoardZoom(on.devicePixelRatio(), on.availableGeometry().size() - chrome - frame);
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!WatchingScreen && windowHandle() != nullptr) {
        WatchingScreen = true;
        connect(windowHandle(), &QWindow::screenChanged, this, &TfrmMain::ScreenChanged);
    }
}

void TfrmMain::ScreenChanged(QScreen* on) {
    // Moved to another screen: the board keeps its size unless it no longer
    // fits there, or fits larger again.
    if (on == nullptr) {
        return;
    }
    const QSize chrome = size() - ui->BoardView->size();
    const qreal zoom = ZoomFor(*on, chrome);
    if (!qFuzzyCompare(zoom, ui->BoardView->Zoom())) {
        ui->BoardView->SetZoom(zoom);
        resize(ui->BoardView->sizeHint() + chrome);
    }
}

void TfrmMain::Repaint() {
    // repaint(), not update(): the board is on screen before the form goes on
    // (to the congratulation, after a winning move).
    ui->BoardView->repaint();
}

void TfrmMain::CommandStatesChanged() {
    for (const auto& [command, action] : Commands) {
        action->setEnabled(Form.CommandEnabled(command));
    }
}

void TfrmMain::ShowInformation(TextId caption, TextId text) {
    platform::ShowInformationBox(this, ToQString(Text(caption)), ToQString(Text(text)));
}

void TfrmMain::ShowError(TextId caption, TextId text) {
    platform::ShowErrorBox(this, ToQString(Text(caption)), ToQString(Text(text)));
}

bool TfrmMain::HelpFileExists() {
    // A directory of that name is no help file.
    return platform::IsRegularFile(HelpFileName);
}

void TfrmMain::ShowHelp() {
    Help.ShowHelp(HelpFileName);
}

void TfrmMain::ShowAboutBox() {
    // Modal: the main window takes no input until the box is closed.
    if (AboutBox != nullptr) {
        AboutBox->exec();
    }
}

void TfrmMain::CloseMainWindow() {
    close();
}

}  // namespace tarvel
