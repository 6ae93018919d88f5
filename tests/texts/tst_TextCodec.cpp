// SPDX-License-Identifier: MIT
// The one conversion between Windows-1251 bytes and shown text, checked
// against Qt's own codecs byte by byte.

#include "texts/TextCodec.h"

#include <QStringDecoder>
#include <QtTest>

using namespace tarvel;

class TestTextCodec : public QObject {
    Q_OBJECT

private slots:
    // Every byte decodes as Qt's Windows-1251 decoder reads it, and every
    // assigned byte comes back from the character it shows.
    void everyByteBothWays() {
        for (int byte = 1; byte < 256; ++byte) {
            const char bytes[] = {static_cast<char>(byte), '\0'};
            const std::u16string shown = Cp1251ToUtf16(bytes);
            QCOMPARE(shown.size(), std::size_t{1});
            QCOMPARE(shown[0], Cp1251ToChar(static_cast<unsigned char>(byte)));
            if (byte == 0x98) {
                QCOMPARE(shown[0], u'\uFFFD');  // unassigned in Windows-1251
                continue;
            }
            QStringDecoder decoder("windows-1251");
            QCOMPARE(QStringView(shown).toString(), decoder.decode(QByteArrayView(bytes)));
            QCOMPARE(Utf16ToCp1251(shown), std::string(1, bytes[0]));
        }
    }

    void outsideTheCodePage() {
        // One '?' per character, a surrogate pair included, a lone half too.
        QCOMPARE(Utf16ToCp1251(u"ß€\U0001F0A1Ё"), std::string("?\x88?\xA8"));
        QCOMPARE(Utf16ToCp1251(std::u16string(1, char16_t(0xD800)) + u"a"), std::string("?a"));
    }

    void utf8_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QStringLiteral("mailto:a@b.c?x=1&y=2");
        QTest::newRow("Cyrillic and quotes") << QStringLiteral("Пасьянс \"Тарвель\" Ёё");
        QTest::newRow("the upper half") << QStringLiteral("€‚„…†‡‰‹›№™«»");
        QTest::newRow("beyond the basic plane") << QStringLiteral("\U0001F0A1 card");
        QTest::newRow("empty") << QString();
    }

    void utf8() {
        QFETCH(QString, text);
        QCOMPARE(QByteArray::fromStdString(Utf16ToUtf8(text.toStdU16String())), text.toUtf8());
    }

    void loneSurrogateBecomesReplacement() {
        const std::u16string lone = std::u16string(u"a") + char16_t(0xDC00) + u"b";
        QCOMPARE(Utf16ToUtf8(lone), std::string("a\xEF\xBF\xBD"
                                                "b"));
    }
};

QTEST_APPLESS_MAIN(TestTextCodec)
#include "tst_TextCodec.moc"
