// SPDX-License-Identifier: MIT
// The Qt About box, built from its form description, against the one table
// both front-ends lay the box out by (form/AboutLayout.h): every control the
// table lists is in the form at its place, in its font and colour, showing
// its text, and the form has no control the table does not list.

#include "form/AboutLayout.h"
#include "texts/InterfaceTexts.h"
#include "ui/AboutWnd.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace tarvel;

namespace {

QRect Rect(const TBounds& bounds) {
    return {bounds.Left, bounds.Top, bounds.Width, bounds.Height};
}

QRgb Rgb(std::uint32_t argb) {
    return qRgb(static_cast<int>((argb >> 16) & 0xffU), static_cast<int>((argb >> 8) & 0xffU),
                static_cast<int>(argb & 0xffU));
}

// What the form asks for; which installed font answers is tst_AboutBox's.
void CompareFont(const QFont& font, const TFontSpec& spec) {
    QCOMPARE(font.family(), QString::fromLatin1(spec.Face));
    QCOMPARE(font.pixelSize(), spec.PixelHeight);
    QCOMPARE(static_cast<int>(font.weight()), spec.Weight);
    QCOMPARE(font.underline(), spec.Underline);
}

}  // namespace

class TestAboutLayout : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void boxAndPanel();
    void controls_data();
    void controls();
    void noControlLeftOut();

private:
    std::unique_ptr<QWidget> Owner;
    std::unique_ptr<TfrmAbout> About;
};

void TestAboutLayout::init() {
    Owner = std::make_unique<QWidget>();
    About = std::make_unique<TfrmAbout>(Owner.get());
}

void TestAboutLayout::cleanup() {
    About.reset();
    Owner.reset();
}

void TestAboutLayout::boxAndPanel() {
    QCOMPARE(About->size(), Rect(kAboutBox).size());
    // No title bar shows it; a screen reader says it.
    QCOMPARE(About->windowTitle(), QStringLiteral("О программе"));
    QCOMPARE(About->palette().color(QPalette::Window).rgb(), Rgb(kAboutFrameColour));
    CompareFont(About->font(), kAboutFormFont);

    const auto* panel = About->findChild<QWidget*>(QStringLiteral("Panel1"));
    QVERIFY(panel != nullptr);
    QCOMPARE(panel->parentWidget(), About.get());
    QCOMPARE(panel->geometry(), Rect(kAboutPanel));
    QCOMPARE(panel->palette().color(QPalette::Window).rgb(), Rgb(kAboutPanelColour));
    QVERIFY(panel->autoFillBackground());
}

void TestAboutLayout::controls_data() {
    QTest::addColumn<int>("row");
    for (const TAboutControl& control : kAboutControls) {
        QTest::newRow(control.Name) << static_cast<int>(control.Id);
    }
}

void TestAboutLayout::controls() {
    QFETCH(int, row);
    const TAboutControl& control = kAboutControls.at(static_cast<std::size_t>(row));
    auto* widget = About->findChild<QWidget*>(QLatin1String(control.Name));
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->parentWidget()->objectName(), QStringLiteral("Panel1"));

    // Built, before the first showing fits any text: the stored rectangle.
    QCOMPARE(widget->geometry(), Rect(control.Bounds));
    if (control.Font.has_value()) {
        CompareFont(widget->font(), *control.Font);
    }

    auto* label = qobject_cast<QLabel*>(widget);
    switch (control.Kind) {
        case TAboutKind::Icon:
            QVERIFY(label != nullptr);
            QCOMPARE(label->pixmap().size(), Rect(control.Bounds).size());
            return;
        case TAboutKind::Button: {
            const auto* button = qobject_cast<QPushButton*>(widget);
            QVERIFY(button != nullptr);
            QCOMPARE(button->text(), QString::fromLatin1(kAboutOkCaption.data(), kAboutOkCaption.size()));
            return;
        }
        case TAboutKind::Version:
            QVERIFY(label != nullptr);
            QCOMPARE(label->text(), QString::fromLatin1(kNoVersion));  // this test carries no version block
            break;
        case TAboutKind::Label:
        case TAboutKind::Link:
            QVERIFY(label != nullptr);
            QCOMPARE(label->text(), QStringView(Text(*control.Text)).toString());
            break;
    }
    QCOMPARE(label->palette().color(QPalette::WindowText).rgb(), Rgb(control.Colour));
    QCOMPARE(label->alignment().testFlag(Qt::AlignVCenter), control.MiddleAligned);
    QCOMPARE(label->cursor().shape(),
             control.Kind == TAboutKind::Link ? Qt::PointingHandCursor : Qt::ArrowCursor);

    // Shown, a label the table says fits its text does, from the same top left.
    About->show();
    QVERIFY(QTest::qWaitForWindowExposed(About.get()));
    QCOMPARE(label->pos(), Rect(control.Bounds).topLeft());
    QCOMPARE(label->size(), control.FitsText ? label->sizeHint() : Rect(control.Bounds).size());
}

void TestAboutLayout::noControlLeftOut() {
    const auto* panel = About->findChild<QWidget*>(QStringLiteral("Panel1"));
    QStringList inForm;
    for (const QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        inForm << child->objectName();
    }
    QStringList inTable;
    for (const TAboutControl& control : kAboutControls) {
        inTable << QString::fromLatin1(control.Name);
    }
    // The same controls in the same order: later ones lie above earlier ones.
    QCOMPARE(inForm, inTable);
    // The panel is the box's one child.
    QCOMPARE(About->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 1);
}

QTEST_MAIN(TestAboutLayout)
#include "tst_AboutLayout.moc"
