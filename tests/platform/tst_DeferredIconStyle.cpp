// SPDX-License-Identifier: MIT
// The game's style reads a standard icon when it is drawn, not when a widget
// asks for it; drawn, it is the icon the style underneath gives.

#include "platform/DeferredIconStyle.h"

#include <QIcon>
#include <QImage>
#include <QStyleOption>
#include <QTest>
#include <QWidget>

using tarvel::platform::TDeferredIconStyle;

class TestDeferredIconStyle : public QObject {
    Q_OBJECT
private slots:
    void drawnAsTheStyleUnderneathDraws_data() {
        QTest::addColumn<int>("icon");
        QTest::newRow("menu bar overflow, horizontal") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
        QTest::newRow("menu bar overflow, vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton);
        QTest::newRow("title bar close") << int(QStyle::SP_TitleBarCloseButton);
        QTest::newRow("message box warning") << int(QStyle::SP_MessageBoxWarning);
    }
    void drawnAsTheStyleUnderneathDraws() {
        QFETCH(int, icon);
        const auto which = static_cast<QStyle::StandardPixmap>(icon);
        TDeferredIconStyle style;
        QWidget widget;
        const QIcon deferred = style.standardIcon(which, nullptr, &widget);
        const QIcon direct = style.baseStyle()->standardIcon(which, nullptr, &widget);
        QVERIFY(!direct.isNull());
        QCOMPARE(deferred.availableSizes(), direct.availableSizes());
        for (int size : {16, 32}) {
            QCOMPARE(deferred.actualSize(QSize(size, size)), direct.actualSize(QSize(size, size)));
            QCOMPARE(deferred.pixmap(size).toImage(), direct.pixmap(size).toImage());
            QCOMPARE(deferred.pixmap(size, QIcon::Disabled).toImage(),
                     direct.pixmap(size, QIcon::Disabled).toImage());
        }
    }

    // Asked with an option, the icon is what the option says now.
    void withAnOptionAtOnce() {
        TDeferredIconStyle style;
        QStyleOption option;
        const QIcon icon = style.standardIcon(QStyle::SP_ArrowBack, &option);
        QCOMPARE(icon.pixmap(16).toImage(),
                 style.baseStyle()->standardIcon(QStyle::SP_ArrowBack, &option).pixmap(16).toImage());
    }
};

QTEST_MAIN(TestDeferredIconStyle)
#include "tst_DeferredIconStyle.moc"
