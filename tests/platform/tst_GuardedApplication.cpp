// SPDX-License-Identifier: MIT
// The standard exception box: an exception escaping an event handler or
// start-up is shown, captioned with the application title, and play goes on.

#include "ModalBoxCloser.h"
#include "platform/ApplicationTitle.h"
#include "platform/GuardedApplication.h"
#include "texts/InterfaceTexts.h"

#include <QAbstractButton>
#include <QEvent>
#include <QTest>

#include <stdexcept>

using namespace tarvel;
using namespace tarvel::test;

namespace {

// Lets exceptions loose in the two places that must catch them, the application's event dispatch
// and RunGuarded(), and checks the message box that results. A row chooses what Throw() throws,
// and a TModalBoxCloser created beforehand records the boxes for comparison. The expected caption
// is the title set once in initTestCase(), and the dispatch is guarded because main() creates a
// TGuardedApplication.
enum class TThrow { Nothing, Standard, Other };

void Throw(TThrow what) {
    if (what == TThrow::Standard) {
        throw std::runtime_error("the card sheet is damaged");
    }
    // An int has no what(), so the box can carry no message for it.
    if (what == TThrow::Other) {
        throw 42;
    }
}

// An event handler that throws on request and counts what it handled.
class TThrowingHandler : public QObject {
public:
    TThrow Next = TThrow::Nothing;
    int Handled = 0;

    bool event(QEvent* event) override {
        if (event->type() != QEvent::User) {
            return QObject::event(event);
        }
        const TThrow what = Next;
        // Cleared before the throw, since nothing after Throw() runs when it throws. Otherwise the
        // second event would throw again.
        Next = TThrow::Nothing;
        Throw(what);
        // Reached only by events that did not throw, so a failed event followed by a good one
        // leaves the count at 1.
        ++Handled;
        return true;
    }
};

}  // namespace

// Lets the data tables carry TThrow in a QVariant. The macro specialises a Qt template, so it
// stands outside the unnamed namespace.
Q_DECLARE_METATYPE(TThrow)

class TestGuardedApplication : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void handlerException_data();
    void handlerException();

    void startUpGuard_data();
    void startUpGuard();
};

void TestGuardedApplication::initTestCase() {
    QVERIFY(qobject_cast<platform::TGuardedApplication*>(QCoreApplication::instance()) != nullptr);
    platform::SetApplicationTitle(QStringView(Text(txtTitle)).toString());
}

void TestGuardedApplication::handlerException_data() {
    QTest::addColumn<TThrow>("thrown");
    QTest::addColumn<QString>("message");

    QTest::newRow("standard exception: its message") << TThrow::Standard << "the card sheet is damaged";
    QTest::newRow("any other exception: empty message") << TThrow::Other << "";
}

void TestGuardedApplication::handlerException() {
    QFETCH(TThrow, thrown);
    QFETCH(QString, message);

    TThrowingHandler handler;
    // Has to exist before the event is sent: the box opens inside sendEvent(), and the test gets
    // control back only after it is closed.
    TModalBoxCloser closer;
    handler.Next = thrown;
    QEvent failing(QEvent::User);
    QApplication::sendEvent(&handler, &failing);  // returns: the dispatch caught it

    QCOMPARE(closer.Boxes.size(), 1);
    QCOMPARE(closer.Boxes.first().Caption, QStringLiteral("Пасьянс \"Тарвель\""));
    QCOMPARE(closer.Boxes.first().Text, message);
    QCOMPARE(closer.Boxes.first().Icon, QMessageBox::Critical);

    // The next event is handled as usual.
    QEvent next(QEvent::User);
    QApplication::sendEvent(&handler, &next);
    QCOMPARE(handler.Handled, 1);
    // Still the one box from the first event; the second raised none.
    QCOMPARE(closer.Boxes.size(), 1);
}

void TestGuardedApplication::startUpGuard_data() {
    QTest::addColumn<TThrow>("thrown");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<QString>("message");

    QTest::newRow("start-up runs through: no box") << TThrow::Nothing << 0 << "";
    QTest::newRow("standard exception: shown") << TThrow::Standard << 1 << "the card sheet is damaged";
    QTest::newRow("other exception: shown empty") << TThrow::Other << 1 << "";
}

void TestGuardedApplication::startUpGuard() {
    QFETCH(TThrow, thrown);
    QFETCH(int, boxes);
    QFETCH(QString, message);

    TModalBoxCloser closer;
    bool ran = false;
    const int exitCode = platform::RunGuarded([&] {
        // Set before the throw, so it shows that the function was entered in all three rows, not
        // that it finished.
        ran = true;
        Throw(thrown);
    });
    QVERIFY(ran);
    // The exit code is 0 even when an exception was caught and shown.
    QCOMPARE(exitCode, 0);
    QCOMPARE(closer.Boxes.size(), boxes);
    // first() must not be called on an empty list, which is what the row without an exception
    // leaves.
    if (boxes > 0) {
        QCOMPARE(closer.Boxes.first().Caption, QStringLiteral("Пасьянс \"Тарвель\""));
        QCOMPARE(closer.Boxes.first().Text, message);
    }
}

// Written by hand because QTEST_MAIN would create a plain QApplication, whose dispatch does not
// catch exceptions.
int main(int argc, char** argv) {
    platform::TGuardedApplication application(argv[0]);
    TestGuardedApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_GuardedApplication.moc"
