// SPDX-License-Identifier: MIT
#include "ui/AboutWnd.h"

#include "form/AboutLayout.h"
#include "form/AboutLinks.h"
#include "images/ProgramIcon.h"
#include "layout/Colours.h"
#include "platform/FormFonts.h"
#include "platform/LinkOpener.h"
#include "platform/VersionInfo.h"
#include "texts/InterfaceTexts.h"
#include "texts/TextCodec.h"
#include "ui/DisplayText.h"
#include "ui/QtCentring.h"
#include "ui_TfrmAbout.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

namespace tarvel {

namespace {

QString ReadVersion() {
    return ToQString(Cp1251ToUtf16(VersionInfo().Version));
}

// The labels the table lists, with the row of each.
template <typename TAction>
void ForEachLabel(QWidget& box, TAction action) {
    for (const TAboutControl& control : kAboutControls) {
        if (auto* label = box.findChild<QLabel*>(QLatin1String(control.Name));
            label != nullptr && control.Kind != TAboutKind::Icon) {
            action(control, *label);
        }
    }
}

void SetTextColour(QLabel& label, QRgb colour) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColor(colour));
    label.setPalette(palette);
}

// The link as the form builds it, plain ASCII, handed over undecoded.
QUrl Link(const std::string& encoded) {
    return QUrl::fromEncoded(QByteArray::fromStdString(encoded), QUrl::StrictMode);
}

// A link label as a reader should know it: a link, named with its caption,
// whose default action opens it as a click does. Qt calls any label static
// text, so a reader said "label" and offered nothing to press.
class TAboutLinkAccessible final : public QAccessibleWidget {
public:
    TAboutLinkAccessible(QLabel* link, TfrmAbout& box)
        : QAccessibleWidget(link, QAccessible::Link), Box(box) {}

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            Box.OpenLink(static_cast<QLabel*>(widget()));
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    TfrmAbout& Box;
};

QAccessibleInterface* AboutLinkAccessible(const QString& /*className*/, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    auto* box = label != nullptr ? qobject_cast<TfrmAbout*>(label->window()) : nullptr;
    return box != nullptr && box->IsLink(label) ? new TAboutLinkAccessible(label, *box) : nullptr;
}

}  // namespace

TfrmAbout::TfrmAbout(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TfrmAbout>()) {
    // Before anything asks for the links' interfaces, which Qt keeps.
    static const bool linksKnown = (QAccessible::installFactory(AboutLinkAccessible), true);
    static_cast<void>(linksKnown);
    platform::MapWindowsFonts();
    ui->setupUi(this);
    // Set here, not in the form: the form's pixmap would be read by a reader
    // that probes every image plugin.
    ui->imgAppIcon->setPixmap(ProgramPixmap());
    platform::UseDesignPixelSizes(*this);
    // No title bar and no frame: the box can be neither moved nor resized.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(size());

    connect(ui->btnOk, &QPushButton::clicked, this, &TfrmAbout::btnOkClick);
    ui->lblEmailLink->installEventFilter(this);
    ui->lblUrlLink->installEventFilter(this);
    // Reached with Tab after OK, opened with Enter or Space.
    ui->lblEmailLink->setFocusPolicy(Qt::TabFocus);
    ui->lblUrlLink->setFocusPolicy(Qt::TabFocus);
    SetTexts();
}

TfrmAbout::~TfrmAbout() = default;

void TfrmAbout::SetTexts() {
    setWindowTitle(ToQString(Text(txtAboutCaption)));
    // The version is read once, here; every other text is the table's.
    const QString version = ReadVersion();
    ForEachLabel(*this, [&version](const TAboutControl& control, QLabel& label) {
        label.setText(control.Text ? ToQString(Text(*control.Text)) : version);
    });
    // A reader reads each value and link with its caption: "Версия: 1.0.0.0".
    ForEachLabel(*this, [this](const TAboutControl& control, QLabel& label) {
        if (const std::optional<TAboutControlId> caption = CaptionOf(control.Id)) {
            if (auto* captionLabel = findChild<QLabel*>(QLatin1String(AboutControl(*caption).Name))) {
                label.setAccessibleName(captionLabel->text() + u' ' + label.text());
            }
        }
    });
    // Orca reads a dialog's labels as it opens only when they read as a
    // sentence, which none of these does; it reads the dialog's description
    // instead: the title, then each row's caption and value, top to bottom.
    QStringList said{ui->lblAppName->text()};
    for (const TAboutControlId id : kAboutReadingOrder) {
        if (!CaptionOf(id)) {
            continue;
        }
        if (auto* label = findChild<QLabel*>(QLatin1String(AboutControl(id).Name))) {
            said << label->accessibleName();
        }
    }
    setAccessibleDescription(said.join(QStringLiteral(". ")));
}

void TfrmAbout::FitTexts() {
    // Those the table says fit their texts; the others keep the form's
    // sizes. Done as the box is shown, not as it is built: measuring the
    // texts loads the box's fonts, which the game's first paint does without.
    ForEachLabel(*this, [](const TAboutControl& control, QLabel& label) {
        if (control.FitsText) {
            label.adjustSize();
        }
    });
}

bool TfrmAbout::eventFilter(QObject* watched, QEvent* event) {
    QLabel* link = watched == ui->lblEmailLink ? ui->lblEmailLink
                   : watched == ui->lblUrlLink ? ui->lblUrlLink
                                               : nullptr;
    if (link != nullptr) {
        switch (event->type()) {
            case QEvent::Enter:
                lblEmailLinkMouseEnter(link);
                break;
            case QEvent::Leave:
                if (!link->hasFocus()) {
                    lblEmailLinkMouseLeave(link);
                }
                break;
            // Focused from the keyboard, a link shows as the pointer shows it.
            case QEvent::FocusIn:
                lblEmailLinkMouseEnter(link);
                break;
            case QEvent::FocusOut:
                if (!link->underMouse()) {
                    lblEmailLinkMouseLeave(link);
                }
                break;
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                    OpenLink(link);
                    return true;
                }
                break;
            }
            case QEvent::MouseButtonRelease: {
                // A click: the left button pressed and released over the link.
                const auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() == Qt::LeftButton && link->rect().contains(mouse->position().toPoint())) {
                    OpenLink(link);
                }
                break;
            }
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmAbout::showEvent(QShowEvent* event) {
    FitTexts();
    // A box closed from the keyboard under the pointer never saw it leave a
    // link; every showing starts with both blue, and an enter turns one red.
    for (QLabel* link : {ui->lblEmailLink, ui->lblUrlLink}) {
        lblEmailLinkMouseLeave(link);
    }
    // Centred over the main window at every showing, wherever it stands now.
    if (const QWidget* owner = parentWidget()) {
        move(CentredOn(owner->frameGeometry(), frameGeometry().size()));
    }
    QDialog::showEvent(event);
}

void TfrmAbout::btnOkClick() {
    // Hidden, not destroyed: the modal show returns and the box waits for the
    // next About command.
    close();
}

void TfrmAbout::lblEmailLinkMouseEnter(QLabel* sender) {
    SetTextColour(*sender, kLinkHoverColour);
}

void TfrmAbout::lblEmailLinkMouseLeave(QLabel* sender) {
    SetTextColour(*sender, kLinkColour);
}

bool TfrmAbout::IsLink(const QLabel* label) const {
    return label == ui->lblEmailLink || label == ui->lblUrlLink;
}

void TfrmAbout::OpenLink(QLabel* link) {
    if (link == ui->lblEmailLink) {
        lblEmailLinkClick();
    } else if (link == ui->lblUrlLink) {
        lblUrlLinkClick();
    }
}

void TfrmAbout::lblEmailLinkClick() {
    // The version is read anew for every mail.
    platform::OpenLink(Link(MailLink(ReadVersion().toStdString())));
}

void TfrmAbout::lblUrlLinkClick() {
    platform::OpenLink(Link(SiteLink()));
}

}  // namespace tarvel
