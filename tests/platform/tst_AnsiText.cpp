// SPDX-License-Identifier: MIT
// The interface texts' one conversion to display text, done with the code
// page's own table: every byte as Qt's Windows-1251 decoder reads it, and the
// one byte the code page leaves unassigned refused.

#include "platform/AnsiText.h"

#include <QStringDecoder>
#include <QTest>

#include <stdexcept>

using tarvel::platform::FromAnsi;

class TestAnsiText : public QObject {
    Q_OBJECT
private slots:
    void everyByteAsQtReadsIt() {
        QStringDecoder qt("windows-1251");
        QVERIFY(qt.isValid());
        for (int byte = 1; byte < 256; ++byte) {
            if (byte == 0x98) continue;  // unassigned: below
            const char text[] = {'<', static_cast<char>(byte), '>', '\0'};
            const QString expected = qt.decode(QByteArrayView(text));
            QVERIFY2(!qt.hasError(), qPrintable(QString::number(byte, 16)));
            QCOMPARE(FromAnsi(text), expected);
        }
    }

    void wholeText() {
        // «Пасьянс "Тарвель"» in Windows-1251
        QCOMPARE(FromAnsi("\xcf\xe0\xf1\xfc\xff\xed\xf1 \"\xd2\xe0\xf0\xe2\xe5\xeb\xfc\""),
                 QStringLiteral(u"Пасьянс \"Тарвель\""));
        QCOMPARE(FromAnsi(""), QString());
    }

    void unassignedByteRefused() { QVERIFY_THROWS_EXCEPTION(std::runtime_error, FromAnsi("ok \x98 not")); }
};

QTEST_APPLESS_MAIN(TestAnsiText)
#include "tst_AnsiText.moc"
