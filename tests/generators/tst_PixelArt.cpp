// SPDX-License-Identifier: MIT
// The card art's text pixel art: what it reads, and that a typo is reported
// with the art's name, the row and column, and what is wrong there.

#include "PixelArt.h"

#include <QtTest>

#include <string>

using namespace tarvel::cardart;

// Parses small pictures given as text and checks either the pixels read or the exact wording of
// the error thrown. Good text is read through the width, the height and single pixels. Bad text
// goes through a table of rows, each with the full message expected, and a last test runs several
// pictures through ParseAll. Places in the messages count from one, while At counts from zero.
class TestPixelArt : public QObject {
    Q_OBJECT

private slots:
    // Every character the art may use, after the raw-string newline.
    void readsRowsOfPixels() {
        // The second row is the first one reversed, so a mix-up of x and y shows: At(1, 0) is '#',
        // but with the two swapped it would give 'B'.
        const TPixelArt art({"palette", "\n.#SKWRYMGCB\nBCGMYRWKS#."});
        QCOMPARE(art.Width(), 11);
        QCOMPARE(art.Height(), 2);
        QCOMPARE(art.At(0, 0), '.');
        QCOMPARE(art.At(1, 0), '#');
        QCOMPARE(art.At(10, 0), 'B');
        QCOMPARE(art.At(0, 1), 'B');
        QCOMPARE(art.At(10, 1), '.');
    }

    void reportsATypoWithItsPlace_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("report");
        // The newline that opens the text is not counted as a row: the x is in the second row of
        // dots.
        QTest::newRow("unknown character")
            << QByteArray("\n...\n.x.\n...") << R"(pixel art "sign", row 2, column 2: unknown character 'x')";
        QTest::newRow("in the first row")
            << QByteArray("\n#o#\n###") << R"(pixel art "sign", row 1, column 2: unknown character 'o')";
        QTest::newRow("lower-case ink")
            << QByteArray("\n##\n#s") << R"(pixel art "sign", row 2, column 2: unknown character 's')";
        // The row is also one pixel too wide, yet the character is what gets reported. A space
        // would be hard to see between quotes, so its byte value is given.
        QTest::newRow("trailing space")
            << QByteArray("\n##\n## \n##")
            << R"(pixel art "sign", row 2, column 3: unknown character byte 0x20)";
        QTest::newRow("tab") << QByteArray("\n#\t#")
                             << R"(pixel art "sign", row 1, column 2: unknown character byte 0x09)";
        // Lines ending in CR LF are not accepted: the carriage return counts as a third character
        // of the row.
        QTest::newRow("carriage return")
            << QByteArray("\n##\r\n##\r")
            << R"(pixel art "sign", row 1, column 3: unknown character byte 0x0d)";
        // The column is the first one where the widths differ: here the missing fourth pixel, in
        // the next row the fourth that is too many.
        QTest::newRow("short row")
            << QByteArray("\n####\n####\n###\n####")
            << R"(pixel art "sign", row 3, column 4: the row is 3 pixels wide, the first 4)";
        QTest::newRow("long row")
            << QByteArray("\n###\n####")
            << R"(pixel art "sign", row 2, column 4: the row is 4 pixels wide, the first 3)";
        // The empty line counts as a row of its own, zero pixels wide, and is not dropped.
        QTest::newRow("blank line at the end")
            << QByteArray("\n##\n##\n\n")
            << R"(pixel art "sign", row 3, column 1: the row is 0 pixels wide, the first 2)";
        QTest::newRow("empty") << QByteArray("\n") << R"(pixel art "sign", row 1, column 1: no pixels)";
    }
    void reportsATypoWithItsPlace() {
        QFETCH(QByteArray, text);
        QFETCH(QString, report);
        const std::string source = text.toStdString();
        try {
            const TPixelArt art({"sign", source});
            // Reached only if the bad text was accepted; the size tells how it was read.
            QFAIL(qPrintable(QStringLiteral("parsed as %1 x %2").arg(art.Width()).arg(art.Height())));
        } catch (const TPixelArtError& error) {
            QCOMPARE(QString::fromUtf8(error.what()), report);
        }
    }

    // A table of art stops at its first typo and names that art.
    void namesTheArtInATable() {
        // The third picture is wrong as well, so a parser that went on and reported the last typo
        // would fail here.
        const TArtSource table[] = {{"first", "\n##"}, {"second", "\n#?"}, {"third", "\n#!"}};
        try {
            ParseAll(table);
            QFAIL("parsed");
        } catch (const TPixelArtError& error) {
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral(R"(pixel art "second", row 1, column 2: unknown character '?')"));
        }
    }
};

QTEST_APPLESS_MAIN(TestPixelArt)
#include "tst_PixelArt.moc"
