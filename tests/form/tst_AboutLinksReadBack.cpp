// SPDX-License-Identifier: MIT
// The About box's mail link read back by Qt's URL parser, value for value,
// as what the box shows; the percent-encoding byte for byte as Qt encodes.
// (Linux only: Qt is the yardstick.)

#include "AboutLinkCases.h"
#include "form/AboutLinks.h"
#include "texts/InterfaceTexts.h"

#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

using namespace tarvel;
using namespace tarvel::test;

namespace {

QString Shown(TextId id) {
    return QStringView(Text(id)).toString();
}

}  // namespace

class TestAboutLinksReadBack : public QObject {
    Q_OBJECT

private slots:
    void mailLink_data() {
        QTest::addColumn<QString>("version");
        for (const TMailLinkCase& row : MailLinkCases()) {
            QTest::newRow(row.Name.c_str()) << QString::fromStdString(row.Version);
        }
    }

    void mailLink() {
        QFETCH(QString, version);
        const QByteArray link = QByteArray::fromStdString(MailLink(version.toStdString()));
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

    // Only A-Z a-z 0-9 - . _ ~ stay as they are: as Qt encodes, byte for byte.
    void percentEncodedEveryByte() {
        for (int byte = 1; byte < 256; ++byte) {
            const QByteArray one(1, static_cast<char>(byte));
            QCOMPARE(QByteArray::fromStdString(PercentEncoded(one.toStdString())), one.toPercentEncoding());
        }
    }
};

QTEST_APPLESS_MAIN(TestAboutLinksReadBack)
#include "tst_AboutLinksReadBack.moc"
