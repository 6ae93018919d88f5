// SPDX-License-Identifier: MIT
// The pictures the build embeds carry the time of the sources they were made
// from (SOURCE_DATE_EPOCH), not the moment the build drew them: otherwise no
// two builds of one commit would give the same game.
#include "images/CardImageSet.h"
#include "images/ProgramIcon.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTest>

using namespace tarvel;

class TestEmbeddedTimes : public QObject {
    Q_OBJECT

private slots:
    void stampedWithTheSourcesTime_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("card sheet") << QString::fromLatin1(kEmbeddedSheetPath);
        QTest::newRow("program icon") << QString::fromLatin1(kProgramIconPath);
    }
    void stampedWithTheSourcesTime() {
        QFETCH(QString, path);
        const QFileInfo embedded(path);
        QVERIFY2(embedded.exists(), qPrintable(path));
        QCOMPARE(embedded.lastModified().toUTC(),
                 QDateTime::fromSecsSinceEpoch(TARVEL_SOURCE_DATE_EPOCH, Qt::UTC));
    }
};

QTEST_GUILESS_MAIN(TestEmbeddedTimes)
#include "tst_EmbeddedTimes.moc"
