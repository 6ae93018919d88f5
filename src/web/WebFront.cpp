// SPDX-License-Identifier: MIT
#include "web/WebFront.h"

#include "form/AboutLayout.h"
#include "form/AboutLinks.h"
#include "form/MainMenu.h"
#include "layout/Colours.h"
#include "layout/SheetLayout.h"
#include "texts/TextCodec.h"
#include "web/BoardDisplay.h"
#include "web/CardSheet.h"
#include "web/PageBridge.h"
#include "web/WebKeys.h"

#include <string>
#include <string_view>

namespace tarvel::web {

namespace {

std::string Utf8(TextId id) {
    return Utf16ToUtf8(Text(id));
}

TMouseButton ButtonOf(std::int32_t domButton) {
    // MouseEvent.button: 0 the main button, 1 the wheel, 2 the secondary one.
    switch (domButton) {
        case 0:
            return TMouseButton::Left;
        case 1:
            return TMouseButton::Middle;
        case 2:
            return TMouseButton::Right;
        default:
            return TMouseButton::Other;
    }
}

}  // namespace

TWebFront::TWebFront() : Pixels(CardSheet()), Form(*this) {}

void TWebFront::Start(std::uint32_t seconds) {
    page::SetTitle(Utf8(txtTitle).c_str());
    page::SetBoard(kClientWidth, kClientHeight);
    // The board first: the menu and the grid's cells come right after it.
    Form.Start(seconds);
    page::AddGrid(kColumnCount, kCellCount, Utf8(txtBoardName).c_str());
    for (std::int32_t cell = 0; cell < kCellCount; ++cell) {
        const TRect rect = CardRect(cell);
        page::PlaceCell(cell, rect.Left, rect.Top, rect.Right, rect.Bottom);
        NameCell(cell);
    }
    BuildMenu();
    Form.AttachListener(*this);
}

void TWebFront::BuildMenu() {
    // The one menu table, less Exit: a page is closed by the browser. A
    // separator shows only between two items the page keeps.
    std::int32_t menus = 0;
    std::int32_t menu = -1;  // the menu items go into; -1 on the bar
    bool separatorDue = false;
    for (const TMenuItem& item : kMainMenu) {
        const std::string name(item.Name);
        const std::int32_t action = actFirstCommand + static_cast<std::int32_t>(item.Command);
        if (item.Entry == TMenuEntry::Menu) {
            menu = menus++;
            separatorDue = false;
            page::AddMenu(menu, name.c_str(), Utf8(item.Caption).c_str());
        } else if (item.Entry == TMenuEntry::Separator) {
            separatorDue = true;
        } else if (item.Command == TCommand::Exit) {
            continue;
        } else if (item.OnBar) {
            menu = -1;
            page::AddMenuItem(-1, action, name.c_str(), Utf8(item.Caption).c_str(),
                              ShortcutLabel(item.Shortcut).c_str(), false);
        } else {
            page::AddMenuItem(menu, action, name.c_str(), Utf8(item.Caption).c_str(),
                              ShortcutLabel(item.Shortcut).c_str(), separatorDue);
            separatorDue = false;
        }
    }
    CommandStatesChanged();
}

void TWebFront::BuildAboutBox() {
    const std::string ok(kAboutOkCaption);
    page::SetAboutBox(Utf8(txtAboutCaption).c_str(), kAboutBox.Width, kAboutBox.Height, kAboutPanel.Left,
                      kAboutPanel.Top, kAboutPanel.Width, kAboutPanel.Height, kAboutFrameColour,
                      kAboutPanelColour, ok.c_str());
    for (const TAboutControl& control : kAboutControls) {
        std::string text;
        std::string link;
        if (control.Kind == TAboutKind::Version) {
            text = TARVEL_WEB_VERSION;
        } else if (control.Text) {
            text = Utf8(*control.Text);
        }
        if (control.Id == TAboutControlId::lblEmailLink) {
            link = MailLink(TARVEL_WEB_VERSION);
        } else if (control.Id == TAboutControlId::lblUrlLink) {
            link = SiteLink();
        }
        const TFontSpec font = control.Font.value_or(kAboutFormFont);
        page::AddAboutControl(control.Name, static_cast<std::int32_t>(control.Kind), text.c_str(),
                              link.c_str(), control.Bounds.Left, control.Bounds.Top, control.Bounds.Width,
                              control.Bounds.Height, font.Face, font.PixelHeight, font.Weight, font.Underline,
                              control.Colour, control.MiddleAligned);
    }
}

void TWebFront::MouseUp(std::int32_t button, std::int32_t x, std::int32_t y) {
    Form.MouseUp(ButtonOf(button), x, y);
}

std::int32_t TWebFront::KeyAction(const char* key, const char* code, bool ctrl, bool alt, bool shift,
                                  bool meta) const {
    const TKeyModifiers modifiers{ctrl, alt, shift, meta};
    if (const auto boardKey = BoardKeyFor(key, modifiers)) {
        return actFirstBoardKey + static_cast<std::int32_t>(*boardKey);
    }
    if (const auto command = MenuCommandFor(key, code, modifiers)) {
        return actFirstCommand + static_cast<std::int32_t>(*command);
    }
    return actNone;
}

void TWebFront::Act(std::int32_t action) {
    if (action >= actFirstBoardKey &&
        action <= actFirstBoardKey + static_cast<std::int32_t>(TBoardKey::Cancel)) {
        Form.KeyDown(static_cast<TBoardKey>(action - actFirstBoardKey));
    } else if (action >= actFirstCommand &&
               action < actFirstCommand + static_cast<std::int32_t>(kCommandCount) &&
               action != actFirstCommand + static_cast<std::int32_t>(TCommand::Exit)) {
        // The form ignores a greyed command, from the menu or its shortcut alike.
        Form.Run(static_cast<TCommand>(action - actFirstCommand));
    }
}

void TWebFront::Layout(double devicePixelRatio, double roomWidth, double roomHeight) {
    const TBoardDisplay display = BoardDisplayFor(devicePixelRatio, roomWidth, roomHeight);
    page::ShowBoardAt(display.Scale, display.Width, display.Height);
}

void TWebFront::Repaint() {
    Pixels.Paint(Form.Scene());
    page::PutBoard(Pixels.Data(), kClientWidth, kClientHeight);
}

void TWebFront::CommandStatesChanged() {
    for (const TMenuItem& item : kMainMenu) {
        if (item.Entry == TMenuEntry::Command && item.MayGrey) {
            page::SetActionEnabled(actFirstCommand + static_cast<std::int32_t>(item.Command),
                                   Form.CommandEnabled(item.Command));
        }
    }
}

void TWebFront::ShowInformation(TextId caption, TextId text) {
    page::ShowMessage(Utf8(caption).c_str(), Utf8(text).c_str(), false);
}

void TWebFront::ShowError(TextId caption, TextId text) {
    page::ShowMessage(Utf8(caption).c_str(), Utf8(text).c_str(), true);
}

bool TWebFront::HelpFileExists() {
    // The rules pages are part of the site the page came from.
    return true;
}

void TWebFront::ShowHelp() {
    page::OpenHelp();
}

void TWebFront::ShowAboutBox() {
    // Built when first asked for: nothing of it is needed for the first paint.
    if (!AboutBuilt) {
        BuildAboutBox();
        AboutBuilt = true;
    }
    page::ShowAbout();
}

void TWebFront::CloseMainWindow() {
    // The browser closes a page; the menu offers no Exit.
}

void TWebFront::NameCell(std::int32_t cell) {
    const TCellStates states = Form.CellStates(cell);
    page::NameCell(cell, Utf16ToUtf8(Form.CellName(cell)).c_str(), states.Selected, states.TakesNoCard);
}

void TWebFront::CellRenamed(std::int32_t cell) {
    NameCell(cell);
}

void TWebFront::CellStateChanged(std::int32_t cell, const TCellStates& /*changed*/) {
    NameCell(cell);
}

void TWebFront::SelectionChanged(std::int32_t /*previous*/, std::int32_t /*selected*/) {
    // The grid's cells carry it (aria-selected); the form says it in words.
}

void TWebFront::FocusMoved(std::int32_t cell) {
    page::FocusCell(cell);
}

void TWebFront::Said(std::u16string_view words) {
    // The page's live region: the words the desktops' readers hear.
    page::Say(Utf16ToUtf8(words).c_str());
}

}  // namespace tarvel::web
