// SPDX-License-Identifier: MIT
// The texts' one decoder against Qt's own Windows-1251 decoder: every byte,
// and every interface entry as it shows. (Linux only: Qt is the yardstick.)

#include "texts/InterfaceTexts.h"
#include "texts/TextCodec.h"

#include <QStringDecoder>
#include <QtTest>

using namespace tarvel;

class TestQtCodecAgreement : public QObject {
    Q_OBJECT

private slots:
    // Every assigned byte decodes as Qt's Windows-1251 decoder reads it.
    void everyByteAsQtDecodes() {
        for (int byte = 1; byte < 256; ++byte) {
            if (byte == 0x98) {
                continue;  // unassigned in Windows-1251
            }
            const char bytes[] = {static_cast<char>(byte), '\0'};
            QStringDecoder decoder("windows-1251");
            QCOMPARE(QStringView(Cp1251ToUtf16(bytes)).toString(), decoder.decode(QByteArrayView(bytes)));
        }
    }

    // What every entry shows is what Qt's decoder reads in its bytes.
    void everyEntryAgreesWithQtsDecoder() {
        for (int id = 0; id < kInterfaceTextCount; ++id) {
            QStringDecoder decoder("windows-1251");
            QVERIFY(decoder.isValid());
            const QString expected =
                decoder.decode(QByteArrayView(InterfaceTexts[static_cast<std::size_t>(id)]));
            QVERIFY(!decoder.hasError());
            QCOMPARE(QStringView(Text(static_cast<TextId>(id))).toString(), expected);
        }
    }
};

QTEST_APPLESS_MAIN(TestQtCodecAgreement)
#include "tst_QtCodecAgreement.moc"
