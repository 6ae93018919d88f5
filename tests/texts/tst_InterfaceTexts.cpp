// SPDX-License-Identifier: MIT
// The Russian interface texts: their Windows-1251 bytes and what they show.

#include "texts/InterfaceTexts.h"

#include <QStringDecoder>
#include <QtTest>

using namespace tarvel;

namespace {

QString Shown(TextId id) {
    return QStringView(Text(id)).toString();
}

}  // namespace

class TestInterfaceTexts : public QObject {
    Q_OBJECT

private slots:
    void titleIsSeventeenCharacters() {
        const QString title = Shown(txtTitle);
        QCOMPARE(title, QStringLiteral("Пасьянс \"Тарвель\""));
        QCOMPARE(title.size(), 17);
        // One byte per letter, in the Russian code page: 'П' is 0xCF.
        QCOMPARE(std::strlen(InterfaceTexts[txtTitle]), std::size_t{17});
        QCOMPARE(static_cast<unsigned char>(InterfaceTexts[txtTitle][0]), 0xCF);
    }

    void entries_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("game menu") << int(txtMenuGame) << "&Игра";
        QTest::newRow("new game") << int(txtMenuNewGame) << "&Новая игра";
        QTest::newRow("exit") << int(txtMenuExit) << "&Выход";
        QTest::newRow("undo") << int(txtMenuUndo) << "&Отмена";
        QTest::newRow("help menu") << int(txtMenuHelp) << "&Справка";
        QTest::newRow("rules") << int(txtMenuRules) << "&Правила игры";
        QTest::newRow("about, accelerator on the second word") << int(txtMenuAbout) << "О &программе";
        QTest::newRow("win caption") << int(txtWinCaption) << "Поздравление!";
        QTest::newRow("win text") << int(txtWinText) << "Пасьянс успешно разложен!";
        QTest::newRow("error caption") << int(txtErrorCaption) << "Ошибка";
        QTest::newRow("help missing") << int(txtHelpMissing) << "Не удалось найти файл справки.";
        QTest::newRow("version label") << int(txtVersionLabel) << "Версия:";
        QTest::newRow("date label") << int(txtDateLabel) << "Дата:";
        QTest::newRow("release date, fixed text") << int(txtReleaseDate) << "2009-06-03";
        QTest::newRow("author label") << int(txtAuthorLabel) << "Автор:";
        QTest::newRow("e-mail label") << int(txtEmailLabel) << "E-mail:";
        QTest::newRow("site label") << int(txtSiteLabel) << "Сайт:";
        QTest::newRow("ace") << int(txtRankAce) << "Туз";
        QTest::newRow("four, with yo") << int(txtRankFour) << "Четвёрка";
        QTest::newRow("ten") << int(txtRankTen) << "Десятка";
        QTest::newRow("queen") << int(txtRankQueen) << "Дама";
        QTest::newRow("clubs") << int(txtSuitClubs) << "треф";
        QTest::newRow("diamonds") << int(txtSuitDiamonds) << "бубен";
        QTest::newRow("hearts") << int(txtSuitHearts) << "червей";
        QTest::newRow("spades") << int(txtSuitSpades) << "пик";
        QTest::newRow("gap") << int(txtGapName) << "Пустое место";
        QTest::newRow("the board") << int(txtBoardName) << "Расклад";
        QTest::newRow("cell name") << int(txtCellName) << "%1, ряд %2, место %3";
    }

    void entries() {
        QFETCH(int, id);
        QFETCH(QString, text);
        QCOMPARE(Shown(static_cast<TextId>(id)), text);
    }

    // What every entry shows is what Qt's own Windows-1251 decoder reads in
    // its bytes, and it stays put: the view is decoded once.
    void everyEntryAgreesWithQtsDecoder() {
        for (int id = 0; id < kInterfaceTextCount; ++id) {
            QStringDecoder decoder("windows-1251");
            QVERIFY(decoder.isValid());
            const QString expected =
                decoder.decode(QByteArrayView(InterfaceTexts[static_cast<std::size_t>(id)]));
            QVERIFY(!decoder.hasError());
            QCOMPARE(Shown(static_cast<TextId>(id)), expected);
            QCOMPARE(Text(static_cast<TextId>(id)).data(), Text(static_cast<TextId>(id)).data());
        }
    }

    void buildSettingsAreFilledIn() {
        QVERIFY(!Shown(txtAuthorName).isEmpty());
        QVERIFY(Shown(txtEmailAddress).contains(QLatin1Char('@')));
        const QString host = Shown(txtWebHost);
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
