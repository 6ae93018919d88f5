// SPDX-License-Identifier: MIT
// The Russian interface texts: their Windows-1251 bytes and what they show.

#include "platform/AnsiText.h"
#include "texts/InterfaceTexts.h"

#include <QtTest>

using namespace tarvel;

class TestInterfaceTexts : public QObject {
    Q_OBJECT

private slots:
    void titleIsSeventeenCharacters() {
        const QString title = platform::FromAnsi(InterfaceTexts[txtTitle]);
        QCOMPARE(title, QStringLiteral("Пасьянс \"Тарвель\""));
        QCOMPARE(title.size(), 17);
        // One byte per letter, in the Russian code page: 'П' is 0xCF.
        QCOMPARE(std::strlen(InterfaceTexts[txtTitle]), std::size_t{17});
        QCOMPARE(static_cast<unsigned char>(InterfaceTexts[txtTitle][0]), 0xCF);
    }

    void entries_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("game menu") << 1 << "&Игра";
        QTest::newRow("new game") << 2 << "&Новая игра";
        QTest::newRow("exit") << 3 << "&Выход";
        QTest::newRow("undo") << 4 << "&Отмена";
        QTest::newRow("help menu") << 5 << "&Справка";
        QTest::newRow("rules") << 6 << "&Правила игры";
        QTest::newRow("about, accelerator on the second word") << 7 << "О &программе";
        QTest::newRow("win caption") << 8 << "Поздравление!";
        QTest::newRow("win text") << 9 << "Пасьянс успешно разложен!";
        QTest::newRow("error caption") << 10 << "Ошибка";
        QTest::newRow("help missing") << 11 << "Не удалось найти файл справки.";
        QTest::newRow("version label") << 12 << "Версия:";
        QTest::newRow("date label") << 13 << "Дата:";
        QTest::newRow("release date, fixed text") << 14 << "2009-06-03";
        QTest::newRow("author label") << 15 << "Автор:";
        QTest::newRow("e-mail label") << 17 << "E-mail:";
        QTest::newRow("site label") << 19 << "Сайт:";
    }

    void entries() {
        QFETCH(int, index);
        QFETCH(QString, text);
        QCOMPARE(platform::FromAnsi(InterfaceTexts[static_cast<std::size_t>(index)]), text);
    }

    void buildSettingsAreFilledIn() {
        QVERIFY(!platform::FromAnsi(InterfaceTexts[txtAuthorName]).isEmpty());
        QVERIFY(platform::FromAnsi(InterfaceTexts[txtEmailAddress]).contains(QLatin1Char('@')));
        const QString host = platform::FromAnsi(InterfaceTexts[txtWebHost]);
        QVERIFY(!host.isEmpty());
        QVERIFY(!host.contains(QLatin1Char('/')) && !host.contains(QLatin1Char(':')));
    }

    void noEntryHoldsADoubledAmpersand() {
        for (const char* text : InterfaceTexts) {
            QVERIFY(text != nullptr);
            QVERIFY2(std::strstr(text, "&&") == nullptr, text);
        }
    }
};

QTEST_APPLESS_MAIN(TestInterfaceTexts)
#include "tst_InterfaceTexts.moc"
