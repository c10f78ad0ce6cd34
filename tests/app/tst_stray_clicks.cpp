/*
 * Checks that an application-wide StrayClickGuard drops a click landing in a window opened by the
 * previous click, yet lets through clicks made after the double-click interval or in a window
 * opened without a click. Outcomes are read from the shared folder's prompter: no message shown
 * means the store button ignored the click, and the expected validation message means it handled
 * it.
 */
#include "app/StrayClickGuard.h"
#include "app/WindowRoutines.h"
#include "common/TestProgramFolder.h"
#include "register/frmUjDokrogzit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

// A double click on a button whose first click opens a window must not press
// the button that appears under the pointer in that window.
class StrayClicksTest : public QObject {
    Q_OBJECT

    TestProgramFolder folder_;
    StrayClickGuard guard_;

    AppContext& context() { return folder_.context(); }

  private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        const QString data = folder_.scratch(QStringLiteral("adat"));
        QVERIFY(QDir().mkpath(data));
        context().paths().setDataFolder(data);
        // The submission window works on copies of the databases in the scratch data folder, so
        // these copies must exist before any window opens.
        QVERIFY(QFile::copy(context().paths().sourceLapokDb(), context().paths().lapokDb()));
        QVERIFY(QFile::copy(context().paths().sourceBlokkodDb(), context().paths().blokkodDb()));
        context().workCegkod = 1;
        // Installed on the whole application, so it sees the clicks of every window the tests
        // open.
        qApp->installEventFilter(&guard_);
    }

    void secondClickOfADoubleClickIsIgnored() {
        QWidget host;
        auto* storeCompany = new QPushButton(QStringLiteral("Tárol"), &host);
        (new QVBoxLayout(&host))->addWidget(storeCompany);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        bool strayIgnored = false;
        bool laterClickTaken = false;
        connect(storeCompany, &QPushButton::clicked, &host, [&] {
            frmUjDokrogzit submission(context());
            // Runs once the modal wait inside ShowCentered has started, so the clicks below reach
            // the window while it is open; the checks sit after the outer mouseClick because that
            // call returns only after this lambda rejects the window and ShowCentered returns.
            QTimer::singleShot(0, &submission, [&] {
                auto* store = submission.findChild<QPushButton*>(QStringLiteral("BtnKivalaszt"));
                QVERIFY(store);
                // The second click of the user's double click.
                QTest::mouseClick(store, Qt::LeftButton);
                strayIgnored = folder_.prompter().shown.isEmpty() && submission.isVisible();
                // A click the user means, after the double-click interval.
                QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
                // With the name field empty, a handled click must produce exactly the validation
                // message, which is what proves the click got through.
                submission.findChild<QLineEdit*>(QStringLiteral("txtDokument"))->clear();
                QTest::mouseClick(store, Qt::LeftButton);
                laterClickTaken = folder_.prompter().texts() ==
                                  QStringList{"A beadvány rövid neve nem lehet üres!"};
                submission.reject();
            });
            ShowCentered(&submission, {}, 1);
        });
        QTest::mouseClick(storeCompany, Qt::LeftButton);
        QVERIFY(strayIgnored);
        QVERIFY(laterClickTaken);
    }

    // Windows opened without a click (by the keyboard or the program) are not held up.
    void windowOpenedWithoutAClickTakesClicksAtOnce() {
        // Lets the double-click interval left over from the previous test run out, so this
        // window's quick click cannot count as a stray second click.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        folder_.prompter().clear();
        frmUjDokrogzit submission(context());
        submission.show();
        QVERIFY(QTest::qWaitForWindowExposed(&submission));
        submission.findChild<QLineEdit*>(QStringLiteral("txtDokument"))->clear();
        QTest::mouseClick(submission.findChild<QPushButton*>(QStringLiteral("BtnKivalaszt")),
                          Qt::LeftButton);
        QCOMPARE(folder_.prompter().texts(), QStringList{"A beadvány rövid neve nem lehet üres!"});
    }
};

QTEST_MAIN(StrayClicksTest)
#include "tst_stray_clicks.moc"
