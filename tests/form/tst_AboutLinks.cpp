// SPDX-License-Identifier: MIT
// The About box's two links as the desktop's opener receives them: plain
// ASCII that reads back, value for value, as what the box shows.

#include "form/AboutLinks.h"
#include "texts/InterfaceTexts.h"

#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

using namespace tarvel;

namespace {

QString Shown(TextId id) {
    return QStringView(Text(id)).toString();
}

// "Версия пасьянса: " as the link carries it.
const QByteArray kBodyPrefix =
    "%D0%92%D0%B5%D1%80%D1%81%D0%B8%D1%8F%20%D0%BF%D0%B0%D1%81%D1%8C%D1%8F%D0%BD%D1%81%D0%B0%3A%20";

bool PlainAscii(const QByteArray& link) {
    return std::all_of(link.begin(), link.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

}  // namespace

class TestAboutLinks : public QObject {
    Q_OBJECT

private slots:
    void mailLink_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QByteArray>("body");  // after "&body=" and the encoded prefix
        QTest::newRow("a version") << "1.0.0.8" << QByteArray("1.0.0.8");
        QTest::newRow("no version") << "N\\A" << QByteArray("N%5CA");
        QTest::newRow("ampersand") << "1&subject=x" << QByteArray("1%26subject%3Dx");
        QTest::newRow("hash") << "2#3" << QByteArray("2%233");
        QTest::newRow("equals") << "a=b" << QByteArray("a%3Db");
        QTest::newRow("percent") << "50%20" << QByteArray("50%2520");
        QTest::newRow("Cyrillic and a space") << "бета 2" << QByteArray("%D0%B1%D0%B5%D1%82%D0%B0%202");
        QTest::newRow("quotes and plus") << "\"1+1\"" << QByteArray("%221%2B1%22");
        QTest::newRow("empty") << "" << QByteArray();
    }

    // Each value ends where the link says it does, and reads back whole.
    void mailLink() {
        QFETCH(QString, version);
        QFETCH(QByteArray, body);
        const QByteArray link = QByteArray::fromStdString(MailLink(version.toStdString()));

        QVERIFY2(PlainAscii(link), link);
        QVERIFY2(link.endsWith("&body=" + kBodyPrefix + body), link);
        QCOMPARE(link.count('&'), 2);
        QCOMPARE(link.count('?'), 1);
        QVERIFY(!link.contains('#'));

        const QUrl url = QUrl::fromEncoded(link, QUrl::StrictMode);
        QVERIFY2(url.isValid(), qPrintable(url.errorString()));
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QCOMPARE(url.path(), Shown(txtEmailAddress));
        const QUrlQuery query(url);
        QCOMPARE(query.queryItemValue(QStringLiteral("x-priority")), QStringLiteral("normal"));
        QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), Shown(txtTitle));
        QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
                 QStringLiteral("Версия пасьянса: ") + version);
    }

    void siteLink() {
        const QByteArray link = QByteArray::fromStdString(SiteLink());
        QVERIFY2(PlainAscii(link), link);
        QCOMPARE(link, "http://" + Shown(txtWebHost).toLower().toUtf8());
    }

    // Only A-Z a-z 0-9 - . _ ~ stay as they are: as Qt encodes, byte for byte.
    void percentEncodedEveryByte() {
        for (int byte = 1; byte < 256; ++byte) {
            const QByteArray one(1, static_cast<char>(byte));
            QCOMPARE(QByteArray::fromStdString(PercentEncoded(one.toStdString())), one.toPercentEncoding());
        }
    }
};

QTEST_APPLESS_MAIN(TestAboutLinks)
#include "tst_AboutLinks.moc"
