// SPDX-License-Identifier: MIT
// The About box as the player meets it: its texts, layout, colours and
// fonts, the links and what they hand to the desktop, and the About command
// that shows it modally over the main window. Built twice: once carrying the
// game's version block, once without one ("N\A").

#include "ModalBoxCloser.h"
#include "ui/AboutWnd.h"
#include "ui/MainUnit.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QEnterEvent>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

#include <functional>
#include <memory>

using namespace tarvel;

namespace {

// Fixed when the test is compiled. The fallback has a single backslash, which mailLink() also
// relies on to see that character percent-encoded.
const QString kVersion = TARVEL_TEST_VERSIONED ? QStringLiteral(TARVEL_VERSION) : QStringLiteral("N\\A");
const QString kTitle = QStringLiteral("Пасьянс \"Тарвель\"");
const QString kAuthor = QString::fromUtf8(TARVEL_TEST_AUTHOR);
const QString kEmail = QString::fromUtf8(TARVEL_TEST_EMAIL);
const QString kWebHost = QString::fromUtf8(TARVEL_TEST_WEB_HOST);

// qRgb() sets alpha to 255, as do QColor::rgb() and the pixels of an RGB32 image, so these values
// can be compared with both directly.
constexpr QRgb kFrame = qRgb(255, 185, 0);
constexpr QRgb kPanel = qRgb(255, 255, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kGreen = qRgb(0, 128, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kRed = qRgb(255, 0, 0);

// Receives what the box hands to the desktop's link opener.
class TLinkCatcher : public QObject {
    Q_OBJECT
public:
    // From here on QDesktopServices::openUrl() calls Open for these two schemes instead of
    // starting a mail program or browser. The method is looked up by name, so Open must stay a
    // slot and keep its spelling.
    TLinkCatcher() {
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "Open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Open");
    }
    // The handlers belong to the whole process and would outlive this object. Each test keeps its
    // catcher as a local, so they are withdrawn even when a failed check returns early.
    ~TLinkCatcher() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }
    QList<QUrl> Links;

public slots:
    // Links keep their order of arrival, which lets the tests tell by first() and last() which one
    // was opened.
    void Open(const QUrl& link) { Links << link; }
};

// This is the colour the label is set to use, whether or not anything has been drawn with it;
// Paints() looks at the drawn pixels.
QRgb TextColour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText).rgb();
}

// Whether the label's picture holds a pixel of the text colour's full
// strength: antialiasing leaves the cores of the strokes untouched.
bool Paints(QLabel* label, QRgb colour) {
    // grab() renders the widget itself, so windows lying over it on the screen do not matter.
    const QImage picture = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb seen = picture.pixel(x, y);
            // Each channel may be off by up to 47. For kRed a pixel of (210, 40, 40) counts, being
            // off by 45, 40 and 40, while a half-blended (255, 128, 128) does not.
            if (qAbs(qRed(seen) - qRed(colour)) < 48 && qAbs(qGreen(seen) - qGreen(colour)) < 48 &&
                qAbs(qBlue(seen) - qBlue(colour)) < 48) {
                return true;
            }
        }
    }
    return false;
}

// The event is made by hand and sent straight to the widget, so the real pointer need not move. It
// carries the same point three times: in the widget, in its window and on the screen.
void Enter(QWidget* widget) {
    const QPointF centre = QRectF(widget->rect()).center();
    QEnterEvent event(centre, widget->mapTo(widget->window(), centre), widget->mapToGlobal(centre));
    QApplication::sendEvent(widget, &event);
}

// A leave has no position, so a plain QEvent of that type is enough.
void Leave(QWidget* widget) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

// Qt Test pairs each function with the _data function of the same name and runs init() and
// cleanup() around every row, so no row sees windows that another one used. Tests that need the
// box modal go through RunAbout(); the others show it directly.
class TestAboutBox : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void texts_data();
    void texts();
    void layout_data();
    void layout();
    void frameAndPanel_data();
    void frameAndPanel();
    void textColours_data();
    void textColours();
    void fonts_data();
    void fonts();
    void icon();

    void hover_data();
    void hover();
    void mailLink();
    void siteLink();
    void linksFromTheKeyboard();
    void valuesReadWithCaptions();
    void linksReadAsLinks();

    void aboutCommand();
    void closing_data();
    void closing();
    void linksBlueAtEveryShowing_data();
    void linksBlueAtEveryShowing();
    void accelerator();

private:
    // Searches the box at any depth by object name and type, and gives null when nothing matches
    // both.
    template <typename T>
    T* Part(const char* name) {
        return About->findChild<T*>(QLatin1String(name));
    }
    // Triggers About; once the box runs modally and is active, calls `whileOpen`, then
    // closes the box if that left it open. False unless the About box, owned
    // by the main window, was the one modal box; `leftOpen` tells whether
    // `whileOpen` closed it.
    bool RunAbout(const std::function<void()>& whileOpen, bool* leftOpen = nullptr);

    // Members are destroyed last to first, so the owner has to stay declared above the box.
    std::unique_ptr<TfrmMain> Main;
    std::unique_ptr<TfrmAbout> About;  // destroyed before its owner
};

// The main window comes first because the box takes it as owner. A check that fails here makes Qt
// Test skip the test function that would follow.
void TestAboutBox::init() {
    Main = std::make_unique<TfrmMain>();
    About = std::make_unique<TfrmAbout>(Main.get());
    // The About command must open this very object: RunAbout() compares addresses and runs its
    // callback for no other box.
    Main->AttachAboutBox(*About);
    Main->show();
    Main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Main.get()));
    QVERIFY(!About->isVisible());  // built hidden
}

// Runs after failed tests too. The order is that of the members' destruction, the box before its
// owner.
void TestAboutBox::cleanup() {
    About.reset();
    Main.reset();
}

// trigger() does not return until the modal box is closed, so everything done to the open box
// happens inside Inspect, called from the box's own event loop. The locals it captures by
// reference are still alive then, and the return value is worked out from what it left in them.
bool TestAboutBox::RunAbout(const std::function<void()>& whileOpen, bool* leftOpen) {
    test::TModalBoxCloser closer;
    bool active = false;
    closer.Inspect = [&](QDialog& box) {
        // Keys and focus need the box to be the active window.
        active = QTest::qWaitFor([&box] { return QApplication::activeWindow() == &box; });
        // For another box, or one that never became active, the callback is skipped and leftOpen
        // keeps the caller's value.
        if (&box == About.get() && active) {
            whileOpen();
            // Read before the closer shuts the box, so false can only mean that whileOpen closed
            // it.
            if (leftOpen != nullptr) {
                *leftOpen = box.isVisible();
            }
        }
    };
    Main->findChild<QAction*>(QStringLiteral("mnuAbout"))->trigger();
    // Exactly one box is allowed: a message box opened on top of About would make two records and
    // fail the call.
    return active && closer.Boxes.size() == 1 &&
           closer.Boxes.first().ClassName == QStringLiteral("tarvel::TfrmAbout") &&
           closer.Boxes.first().Owner == Main.get();
}

// Each row pairs a label's object name with its exact text. The names must match the box's own
// spelling, "lblAutor" included, or findChild() returns null.
void TestAboutBox::texts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    QTest::newRow("title, quotes and blank included") << "lblAppName" << kTitle;
    QTest::newRow("version label") << "lblVersion"
                                   << "Версия:";
    QTest::newRow("version from the executable") << "lblVersionValue" << kVersion;
    QTest::newRow("date label") << "lblReleaseDate"
                                << "Дата:";
    QTest::newRow("release date, fixed") << "lblReleaseDateValue"
                                         << "2009-06-03";
    QTest::newRow("author label") << "lblAutor"
                                  << "Автор:";
    QTest::newRow("author") << "lblAutorName" << kAuthor;
    QTest::newRow("e-mail label") << "lblEmail"
                                  << "E-mail:";
    QTest::newRow("e-mail link") << "lblEmailLink" << kEmail;
    QTest::newRow("site label") << "lblUrl"
                                << "Сайт:";
    QTest::newRow("site link, the bare host") << "lblUrlLink" << kWebHost;
}

void TestAboutBox::texts() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QLabel* label = About->findChild<QLabel*>(name);
    // Checked first because the next line would crash the whole run on a null label, not just fail
    // one row.
    QVERIFY(label != nullptr);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->textFormat(), Qt::PlainText);  // a '<' in a build setting shows as itself
}

void TestAboutBox::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");    // within Panel1, or within the box for Panel1
    QTest::addColumn<bool>("fitsItsText");  // the width and height follow the text

    // The panel leaves a frame of 8 pixels on every side of the 303 x 217 box: 8 + 287 + 8 = 303
    // and 8 + 201 + 8 = 217.
    QTest::newRow("Panel1") << "Panel1" << QRect(8, 8, 287, 201) << false;
    QTest::newRow("imgAppIcon") << "imgAppIcon" << QRect(8, 8, 32, 32) << false;
    QTest::newRow("lblAppName") << "lblAppName" << QRect(64, 8, 209, 32) << false;
    // The captions step down by 20 pixels, from 48 to 128, and each value further below shares the
    // y of its caption. Move one and the other has to follow.
    QTest::newRow("lblVersion") << "lblVersion" << QRect(64, 48, 65, 14) << false;
    QTest::newRow("lblReleaseDate") << "lblReleaseDate" << QRect(64, 68, 65, 14) << false;
    QTest::newRow("lblAutor") << "lblAutor" << QRect(64, 88, 65, 14) << false;
    QTest::newRow("lblEmail") << "lblEmail" << QRect(64, 108, 65, 14) << false;
    QTest::newRow("lblUrl") << "lblUrl" << QRect(64, 128, 65, 14) << false;
    // Centred in the panel: (287 - 97) / 2 = 95.
    QTest::newRow("btnOk") << "btnOk" << QRect(95, 160, 97, 25) << false;
    // In the rows that fit their text only the position counts. The size of 0 x 0 is never
    // compared, since layout() takes the expected size from sizeHint().
    QTest::newRow("lblVersionValue") << "lblVersionValue" << QRect(120, 48, 0, 0) << true;
    QTest::newRow("lblReleaseDateValue") << "lblReleaseDateValue" << QRect(120, 68, 0, 0) << true;
    QTest::newRow("lblAutorName") << "lblAutorName" << QRect(120, 88, 0, 0) << true;
    QTest::newRow("lblEmailLink") << "lblEmailLink" << QRect(120, 108, 0, 0) << true;
    QTest::newRow("lblUrlLink") << "lblUrlLink" << QRect(120, 128, 0, 0) << true;
}

void TestAboutBox::layout() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(bool, fitsItsText);

    // As the player sees it: the labels fit their texts as the box is shown.
    About->show();
    QVERIFY(QTest::qWaitForWindowExposed(About.get()));
    QCOMPARE(About->size(), QSize(303, 217));
    // Equal limits mean that the box cannot be resized.
    QCOMPARE(About->minimumSize(), About->maximumSize());
    QVERIFY(About->windowFlags().testFlag(Qt::FramelessWindowHint));  // no title bar to drag it by

    QWidget* widget = About->findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    // The parent is checked before the position because pos() is relative to it: the same numbers
    // under another parent would be another place. The cast gives both branches one type.
    QCOMPARE(widget->parentWidget(),
             name == "Panel1" ? static_cast<QWidget*>(About.get()) : Part<QWidget>("Panel1"));
    QCOMPARE(widget->pos(), geometry.topLeft());
    if (fitsItsText) {
        QCOMPARE(widget->size(), widget->sizeHint());
    } else {
        QCOMPARE(widget->size(), geometry.size());
    }
    // Nothing sticks out of the panel, and every text has room.
    QVERIFY(QRect(QPoint(0, 0), widget->parentWidget()->size()).contains(widget->geometry()));
    // The icon's label has no text and skips this check. For the others the measured text is
    // compared with the real width, as a label set to a fixed size would cut off a longer text.
    if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && !label->text().isEmpty()) {
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(label->text()));
    }
}

// The points sit on both sides of the panel's edges. It covers x from 8 to 294 (8 + 287 - 1) and y
// from 8 to 208 (8 + 201 - 1), so 295 and 209 are the first frame pixels beyond it.
void TestAboutBox::frameAndPanel_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRgb>("colour");

    QTest::newRow("frame, top left") << QPoint(0, 0) << kFrame;
    QTest::newRow("frame, last pixel before the panel") << QPoint(7, 100) << kFrame;
    QTest::newRow("panel, first pixel") << QPoint(8, 100) << kPanel;
    QTest::newRow("panel, top left corner") << QPoint(8, 8) << kPanel;
    QTest::newRow("panel, bottom right corner") << QPoint(294, 208) << kPanel;
    QTest::newRow("frame, right") << QPoint(295, 100) << kFrame;
    QTest::newRow("frame, bottom") << QPoint(150, 209) << kFrame;
    QTest::newRow("frame, bottom right") << QPoint(302, 216) << kFrame;
}

void TestAboutBox::frameAndPanel() {
    QFETCH(QPoint, at);
    QFETCH(QRgb, colour);
    About->show();
    const QImage picture = About->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Also guards the coordinates: on a display scaled by 2 the picture would be 606 x 434, and
    // the points would land elsewhere.
    QCOMPARE(picture.size(), QSize(303, 217));
    // An exact match, without the tolerance of Paints(), because these are flat fills with no
    // blended edges.
    QCOMPARE(picture.pixel(at), colour);
}

void TestAboutBox::textColours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRgb>("colour");

    QTest::newRow("title") << "lblAppName" << kBlack;
    QTest::newRow("a caption") << "lblVersion" << kBlack;
    QTest::newRow("version") << "lblVersionValue" << kGreen;
    QTest::newRow("date") << "lblReleaseDateValue" << kGreen;
    QTest::newRow("author") << "lblAutorName" << kGreen;
    QTest::newRow("e-mail link") << "lblEmailLink" << kBlue;
    QTest::newRow("site link") << "lblUrlLink" << kBlue;
}

void TestAboutBox::textColours() {
    QFETCH(QString, name);
    QFETCH(QRgb, colour);
    About->show();
    QLabel* label = About->findChild<QLabel*>(name);
    // The palette tells what was asked for and the pixels what was drawn; either alone would miss
    // a label that is set to one colour and painted in another.
    QCOMPARE(TextColour(label), colour);
    QVERIFY(Paints(label, colour));
}

void TestAboutBox::fonts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("families");  // the form's, or the free font standing for it
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");

    // Either family passes, so the test can run on systems that lack the first one.
    const QStringList tahoma = {"Tahoma", "DejaVu Sans"};
    QTest::newRow("title: Arial 19 px bold")
        << "lblAppName" << QStringList{"Arial", "Liberation Sans"} << 19 << true;
    QTest::newRow("a caption: Tahoma 12 px") << "lblVersion" << tahoma << 12 << false;
    QTest::newRow("a value: Tahoma 12 px") << "lblAutorName" << tahoma << 12 << false;
    QTest::newRow("a link: Tahoma 12 px") << "lblUrlLink" << tahoma << 12 << false;
    QTest::newRow("OK takes the form's Tahoma 11 px") << "btnOk" << tahoma << 11 << false;
}

void TestAboutBox::fonts() {
    QFETCH(QString, name);
    QFETCH(QStringList, families);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);

    QWidget* widget = About->findChild<QWidget*>(name);
    // widget->font() holds only the request. QFontInfo tells which font the system really matched
    // to it, and a silent substitution shows up there.
    const QFontInfo info(widget->font());
    QVERIFY2(families.contains(info.family()), qPrintable(info.family()));
    QCOMPARE(info.pixelSize(), pixelSize);
    QCOMPARE(info.bold(), bold);
    // The chosen font itself has every letter of the Russian texts.
    const QFontMetrics metrics(widget->font());
    // Ё and ё have to be listed: in Unicode they lie outside the run from А to я, so a loop over
    // that range would miss them. The quote is there for the title.
    for (const QChar c :
         QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя\"")) {
        QVERIFY2(metrics.inFont(c), qPrintable(QString(c)));
    }
}

void TestAboutBox::icon() {
    const QLabel* image = Part<QLabel>("imgAppIcon");
    // Both pictures are brought to one format, so that comparing them compares pixels and not the
    // way they are stored. A label without a pixmap gives an empty image and fails on the size.
    const QImage shown = image->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), QSize(32, 32));
    QCOMPARE(shown, Main->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32));
}

// Each link takes both parts, so a handler that coloured the wrong link, or both, fails in one row
// or the other.
void TestAboutBox::hover_data() {
    QTest::addColumn<QString>("hovered");
    QTest::addColumn<QString>("other");

    QTest::newRow("e-mail link") << "lblEmailLink"
                                 << "lblUrlLink";
    QTest::newRow("site link") << "lblUrlLink"
                               << "lblEmailLink";
}

void TestAboutBox::hover() {
    QFETCH(QString, hovered);
    QFETCH(QString, other);
    About->show();
    QLabel* link = About->findChild<QLabel*>(hovered);
    QLabel* otherLink = About->findChild<QLabel*>(other);
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);

    Enter(link);
    QCOMPARE(TextColour(link), kRed);
    QVERIFY(Paints(link, kRed));
    QCOMPARE(TextColour(otherLink), kBlue);
    // Neither the white panel nor blue text can pass for red: white is off by 255 in green, blue
    // by 255 in red. One red pixel is therefore enough to show a link still lit.
    QVERIFY(!Paints(otherLink, kRed));

    Leave(link);
    QCOMPARE(TextColour(link), kBlue);
    QVERIFY(!Paints(link, kRed));
    QCOMPARE(TextColour(otherLink), kBlue);
}

void TestAboutBox::mailLink() {
    // Has to exist before the click, or the link would go to the desktop's real mail program.
    TLinkCatcher catcher;
    About->show();
    // With no position given, mouseClick() aims at the centre of the label.
    QTest::mouseClick(Part<QLabel>("lblEmailLink"), Qt::LeftButton);
    QCOMPARE(catcher.Links.size(), 1);
    QVERIFY(About->isVisible());

    const QUrl link = catcher.Links.first();
    QCOMPARE(link.scheme(), QStringLiteral("mailto"));
    QCOMPARE(link.path(), kEmail);
    // Lists are compared in order, so the parameters must also come in this sequence.
    const QList<QPair<QString, QString>> expected = {
        {"x-priority", "normal"},
        {"subject", kTitle},
        {"body", QStringLiteral("Версия пасьянса: ") + kVersion},
    };
    QCOMPARE(QUrlQuery(link).queryItems(QUrl::FullyDecoded), expected);
    QVERIFY(QUrlQuery(link).queryItemValue("body", QUrl::FullyDecoded).endsWith(kVersion));

    // What the opener receives is plain ASCII: the blank, the quotes, the
    // Cyrillic letters and a backslash all percent-encoded.
    const QByteArray encoded = link.toEncoded();
    // %D0%9F is the letter П, the first of the title, as two UTF-8 bytes.
    QVERIFY2(encoded.startsWith("mailto:" + kEmail.toUtf8() + "?x-priority=normal&subject=%D0%9F"), encoded);
    QVERIFY2(encoded.contains("%20%22%D0%A2"), encoded);  // " \"Т" of the title
    // Where char is signed, a byte from 0x80 up is negative and fails the first comparison; where
    // it is unsigned, it fails the second. Raw non-ASCII bytes are caught either way.
    for (const char c : encoded) {
        QVERIFY2(c > ' ' && c < 0x7F && c != '"' && c != '\\', encoded);
    }
}

// Tab goes from OK to each link; Enter and Space open it, and the box stays.
void TestAboutBox::linksFromTheKeyboard() {
    TLinkCatcher catcher;
    About->show();
    About->activateWindow();
    // Only the active window has keyboard focus to move, so the Tab presses must wait for this.
    QVERIFY(QTest::qWaitForWindowActive(About.get()));
    auto* mail = Part<QLabel>("lblEmailLink");
    auto* site = Part<QLabel>("lblUrlLink");
    // Sets a known start, so the test does not depend on which part gets the focus when the box is
    // shown.
    Part<QPushButton>("btnOk")->setFocus();
    QTest::keyClick(About->focusWidget(), Qt::Key_Tab);
    QCOMPARE(About->focusWidget(), mail);
    QTest::keyClick(mail, Qt::Key_Return);
    QCOMPARE(catcher.Links.size(), 1);
    QCOMPARE(catcher.Links.first().scheme(), QStringLiteral("mailto"));
    QTest::keyClick(mail, Qt::Key_Tab);
    QCOMPARE(About->focusWidget(), site);
    QTest::keyClick(site, Qt::Key_Space);
    QCOMPARE(catcher.Links.size(), 2);
    // The count alone would not tell which link answered; the host shows that Space opened the
    // site and not the mail link again.
    QCOMPARE(catcher.Links.last().host(), kWebHost);
    QVERIFY(About->isVisible());
}

// A screen reader reads each value and link with its caption, and the
// whole box as it opens.
void TestAboutBox::valuesReadWithCaptions() {
    About->show();
    const QList<QPair<const char*, QString>> expected = {
        {"lblVersionValue", QStringLiteral("Версия: ") + kVersion},
        {"lblReleaseDateValue", QStringLiteral("Дата: 2009-06-03")},
        {"lblEmailLink", QStringLiteral("E-mail: ") + kEmail},
        {"lblUrlLink", QStringLiteral("Сайт: ") + kWebHost},
    };
    // The expected name is the caption's text, a blank and the value. It is what a reader speaks,
    // while label->text() stays the bare value that texts() checks.
    for (const auto& [name, words] : expected) {
        // Qt keeps the interface in its own cache and owns it, so it is not deleted here.
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(Part<QLabel>(name));
        QVERIFY(read != nullptr);
        QCOMPARE(read->text(QAccessible::Name), words);
    }
    // What a reader says as the box opens: the title, then each row.
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(About.get());
    QVERIFY(box != nullptr);
    // The parts are joined by a full stop and a blank, with no stop after the last one.
    QCOMPARE(box->text(QAccessible::Description), kTitle + QStringLiteral(". Версия: ") + kVersion +
                                                      QStringLiteral(". Дата: 2009-06-03. Автор: ") +
                                                      kAuthor + QStringLiteral(". E-mail: ") + kEmail +
                                                      QStringLiteral(". Сайт: ") + kWebHost);
}

// A reader knows each link as a link and can open it, as a click does.
void TestAboutBox::linksReadAsLinks() {
    TLinkCatcher catcher;
    About->show();
    // The order matters: the checks after the loop expect the mail link first and the site last.
    for (const char* name : {"lblEmailLink", "lblUrlLink"}) {
        QAccessibleInterface* link = QAccessible::queryAccessibleInterface(Part<QLabel>(name));
        QVERIFY(link != nullptr);
        QCOMPARE(link->role(), QAccessible::Link);
        QAccessibleActionInterface* actions = link->actionInterface();
        QVERIFY(actions != nullptr);
        // value(0) gives an empty string when there are no actions, so that case fails the
        // comparison instead of reading past the end of the list.
        QCOMPARE(actions->actionNames().value(0), QAccessibleActionInterface::pressAction());
        actions->doAction(QAccessibleActionInterface::pressAction());
    }
    QCOMPARE(catcher.Links.size(), 2);
    QCOMPARE(catcher.Links.first().scheme(), QStringLiteral("mailto"));
    QCOMPARE(catcher.Links.last().toEncoded(), "http://" + kWebHost.toUtf8());
    // The other labels stay what they are.
    QCOMPARE(QAccessible::queryAccessibleInterface(Part<QLabel>("lblVersionValue"))->role(),
             QAccessible::StaticText);
}

void TestAboutBox::siteLink() {
    TLinkCatcher catcher;
    About->show();
    QTest::mouseClick(Part<QLabel>("lblUrlLink"), Qt::LeftButton);
    QCOMPARE(catcher.Links.size(), 1);
    // The encoded form is compared whole, so even a slash added after the host would fail.
    QCOMPARE(catcher.Links.first().toEncoded(), "http://" + kWebHost.toUtf8());
    QVERIFY(About->isVisible());

    // Only the left button clicks.
    QTest::mouseClick(Part<QLabel>("lblUrlLink"), Qt::RightButton);
    QCOMPARE(catcher.Links.size(), 1);
}

void TestAboutBox::aboutCommand() {
    TLinkCatcher catcher;
    QStringList firstTexts;
    // Takes every label as "name=text", so the second showing can be compared with the first in
    // one step.
    const auto texts = [this] {
        QStringList all;
        for (const QLabel* label : About->findChildren<QLabel*>()) {
            all << label->objectName() + '=' + label->text();
        }
        return all;
    };
    // Worked out at each call, so it follows the main window when that moves. With a frame 709
    // wide at x = 100 the box belongs at 100 + (709 - 303) / 2 = 303.
    const auto centredOverMain = [this] {
        const QRect main = Main->frameGeometry();
        return QPoint(main.x() + (main.width() - 303) / 2, main.y() + (main.height() - 217) / 2);
    };

    // Starts as true so that a callback that never ran cannot look like a box that was closed.
    bool leftOpen = true;
    // A check that fails inside the callback returns from the callback only. Qt Test still records
    // the failure, and the closer then shuts the box so that trigger() can return.
    QVERIFY(RunAbout(
        [&] {
            QVERIFY(About->isModal());
            QCOMPARE(About->pos(), centredOverMain());
            QCOMPARE(QApplication::focusWidget(), Part<QWidget>("btnOk"));  // first in tab order
            firstTexts = texts();
            // A link click leaves the box open; Esc then closes it.
            QTest::mouseClick(Part<QLabel>("lblUrlLink"), Qt::LeftButton);
            QCOMPARE(catcher.Links.size(), 1);
            QVERIFY(About->isVisible());
            QTest::keyClick(About.get(), Qt::Key_Escape);
        },
        &leftOpen));
    QVERIFY(!leftOpen);
    QVERIFY(!About->isVisible());

    // The same box again, centred over where the main window is now.
    Main->move(Main->pos() + QPoint(37, 21));
    // This callback leaves the box open and the closer shuts it, so leftOpen is not asked for.
    QVERIFY(RunAbout([&] {
        QCOMPARE(About->pos(), centredOverMain());
        QCOMPARE(texts(), firstTexts);
    }));
}

void TestAboutBox::closing_data() {
    QTest::addColumn<QString>("how");

    QTest::newRow("Esc") << "Esc";
    QTest::newRow("the OK button") << "click";
    QTest::newRow("Enter on the focused OK") << "Enter";
}

void TestAboutBox::closing() {
    QFETCH(QString, how);
    bool leftOpen = true;
    QVERIFY(RunAbout(
        [&] {
            if (how == "Esc") {
                QTest::keyClick(About.get(), Qt::Key_Escape);
            } else if (how == "click") {
                QTest::mouseClick(Part<QPushButton>("btnOk"), Qt::LeftButton);
            } else {
                // Sent to whatever has the focus, which aboutCommand() shows to be OK when the box
                // opens.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
        },
        &leftOpen));
    QVERIFY(!leftOpen);
    QVERIFY(!About->isVisible());
    QCOMPARE(Part<QLabel>("lblVersionValue")->text(), kVersion);  // hidden, not destroyed
}

// The key travels as an int, the type of its column, and is cast back to Qt::Key where it is
// pressed.
void TestAboutBox::linksBlueAtEveryShowing_data() {
    QTest::addColumn<QString>("hovered");
    QTest::addColumn<int>("key");

    QTest::newRow("site link, Esc") << "lblUrlLink" << int(Qt::Key_Escape);
    QTest::newRow("site link, Enter") << "lblUrlLink" << int(Qt::Key_Return);
    QTest::newRow("e-mail link, Esc") << "lblEmailLink" << int(Qt::Key_Escape);
}

// Closed from the keyboard with the pointer over a link, the box gets no
// leave for it; the next showing still starts with both links blue.
void TestAboutBox::linksBlueAtEveryShowing() {
    QFETCH(QString, hovered);
    QFETCH(int, key);
    bool leftOpen = true;
    QVERIFY(RunAbout(
        [&] {
            // The text behind qPrintable() lives until the end of this statement, long enough for
            // Part() to use it.
            auto* link = Part<QLabel>(qPrintable(hovered));
            Enter(link);
            QCOMPARE(TextColour(link), kRed);
            // Hovering does not move the focus, so Enter presses OK and does not open the link
            // under the pointer.
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
        },
        &leftOpen));
    QVERIFY(!leftOpen);
    // No enter or leave is sent during this showing, so the blue has to come from the box itself
    // and not from the test.
    QVERIFY(RunAbout([&] {
        for (const char* name : {"lblEmailLink", "lblUrlLink"}) {
            auto* link = Part<QLabel>(name);
            QCOMPARE(TextColour(link), kBlue);
            QVERIFY(!Paints(link, kRed));
        }
    }));
}

void TestAboutBox::accelerator() {
    // Alt+O presses OK; Qt lets the button up, and so clicks it, a moment
    // later, which the OK button row covers.
    QVERIFY(RunAbout([&] {
        auto* ok = Part<QPushButton>("btnOk");
        // Without this check, a button that was down from the start would pass the test below.
        QVERIFY(!ok->isDown());
        QTest::keyClick(About.get(), Qt::Key_O, Qt::AltModifier);
        QVERIFY(ok->isDown());
    }));
}

// Makes the QApplication that widgets need and runs the private slots. The .moc file is included
// after it because the Q_OBJECT classes are defined in this source and not in a header.
QTEST_MAIN(TestAboutBox)
#include "tst_AboutBox.moc"
