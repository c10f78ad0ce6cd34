/*
 * Tests the folder-making window frmMakeDir and the folder chooser frmDirIni by driving the real
 * windows on a scratch folder laid out fresh by setUp. Messages go through the test prompter,
 * which records each one shown and gives back answers set beforehand, so each test sets its Yes or
 * No before the click that asks. Windows that open modally from a click, such as frmMakeDir from
 * the chooser's new-folder button, are handled by ModalDriver steps keyed by object name. Paths
 * are built with forward slashes by under() and turned into the shown form with native() wherever
 * a window displays them.
 */
#include "app/frmDirIni.h"
#include "app/frmMakeDir.h"
#include "common/FileHelpers.h"
#include "common/KeyTyping.h"
#include "common/TestBase.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QtTest>

// Registers the Caller enum as a metatype so that QTest::addColumn<frmDirIni::Caller> in
// opensAtTheCallersFolder_data compiles and QFETCH can read it back.
Q_DECLARE_METATYPE(frmDirIni::Caller)

using TestFiles::native;

class FolderWindowsTest : public TestBase {
    Q_OBJECT

  private:
    // The scratch folder holding A, A/A1 and B, which the data rows below refer to by relative
    // path.
    QString base_;

    QString under(const QString& relative) const { return base_ + u'/' + relative; }

    // Exactly one message in all, not merely as the last one, so an extra question or warning
    // before the error fails the test.
    void expectOneError(const QString& text) {
        QCOMPARE(prompter().texts(), QStringList{text});
        QCOMPARE(prompter().last().icon, Msg::Icon::Critical);
        QCOMPARE(prompter().last().title, QStringLiteral("Figyelem"));
    }

    // An empty path sets an invalid index, which is the "nothing highlighted" case; a non-empty
    // path must already be known to the tree's file system model, or the QVERIFY fails.
    void highlight(frmDirIni& window, const QString& path) {
        auto* tree = control<QTreeView>(window, "Dir1");
        auto* model = qobject_cast<QFileSystemModel*>(tree->model());
        QVERIFY(model);
        const QModelIndex index = path.isEmpty() ? QModelIndex() : model->index(path);
        QVERIFY(path.isEmpty() || index.isValid());
        tree->setCurrentIndex(index);
    }

    void setUp() override {
        base_ = folder().scratch(QStringLiteral("valaszto"));
        // Making A/A1 also makes A, so the layout is A, A/A1 and B.
        for (const char* sub : {"A/A1", "B"})
            QVERIFY(QDir().mkpath(under(QString::fromLatin1(sub))));
    }

  private slots:

    // frmMakeDir

    void nameFieldRefusesFullStopAndSlash() {
        // The parent is passed with a trailing slash; the window appends the typed name to it, as
        // the folder made in yesCreatesTheFolder shows.
        frmMakeDir window(context(), base_ + u'/');
        window.show();
        auto* name = control<QLineEdit>(window, "txtName");
        QVERIFY(name);
        // The full stop and the slash are each refused with one warning and one beep, hence two
        // messages and two beeps; letters, including ő, and digits are kept.
        typeText(name, QStringLiteral("mappa.2026/ő"));
        QCOMPARE(name->text(), QStringLiteral("mappa2026ő"));
        QCOMPARE(prompter().shown.size(), 2);
        for (const Message& message : std::as_const(prompter().shown)) {
            QCOMPARE(message.text, QStringLiteral("Csak betűket és számokat írhat ide!!!"));
            QCOMPARE(message.title, QStringLiteral("FIGYELEM !"));
            QCOMPARE(message.icon, Msg::Icon::Exclamation);
        }
        QCOMPARE(prompter().beeps, 2);
        // Sixty characters typed into a field that was just checked, leaving fifty: the field is
        // capped at 50 characters.
        typeText(name, QString(60, u'x'));
        QCOMPARE(name->text().size(), 50);
    }

    void emptyNameIsRefused() {
        frmMakeDir window(context(), base_ + u'/');
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* name = control<QLineEdit>(window, "txtName");
        auto* store = control<QPushButton>(window, "cmdStore");
        // Spaces alone count as no name, as the trimming of " Új ügyek " in yesCreatesTheFolder
        // also suggests.
        typeText(name, QStringLiteral("   "));
        // Focus is moved to the button first so that the final check, focus back in the name
        // field, shows the window put it there.
        store->setFocus();
        store->click();
        expectOneError(QStringLiteral("Először adja meg a könyvtár nevét!"));
        QVERIFY(window.isVisible());
        QVERIFY(!window.writeReturnOk());
        QVERIFY(name->hasFocus());
    }

    void yesCreatesTheFolder() {
        frmMakeDir window(context(), base_ + u'/');
        window.show();
        QCOMPARE(control<QLineEdit>(window, "txtParent")->text(), native(base_ + u'/'));
        typeText(control<QLineEdit>(window, "txtName"), QStringLiteral(" Új ügyek "));
        // This Yes answers the confirmation question that cmdStore asks before creating anything.
        prompter().answer(Msg::Answer::Yes);
        control<QPushButton>(window, "cmdStore")->click();

        // Only the question: a successful creation adds no further message.
        QCOMPARE(prompter().shown.size(), 1);
        const Message& question = prompter().last();
        QCOMPARE(question.text, QStringLiteral("Biztos, hogy létrehozzam a könyvtárat?"));
        QCOMPARE(question.title, QStringLiteral("Könyvtár létrehozása"));
        QCOMPARE(question.icon, Msg::Icon::Question);
        QCOMPARE(question.buttons, Msg::Buttons::YesNo);
        const QString made = under(QStringLiteral("Új ügyek"));
        QVERIFY(QFileInfo(made).isDir());
        QCOMPARE(window.retDir(), made);
        QVERIFY(window.writeReturnOk());
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }

    void noCreatesNothing() {
        frmMakeDir window(context(), base_ + u'/');
        window.show();
        typeText(control<QLineEdit>(window, "txtName"), QStringLiteral("C"));
        prompter().answer(Msg::Answer::No);
        control<QPushButton>(window, "cmdStore")->click();
        QVERIFY(!QFileInfo::exists(under(QStringLiteral("C"))));
        QVERIFY(window.isVisible());
        QVERIFY(!window.writeReturnOk());
        QVERIFY(window.retDir().isEmpty());
    }

    // In both rows the Yes to the question is followed by the error, so two messages. "existing
    // folder" uses base_/ as parent and B, which setUp made; "missing parent" points at
    // base_/nincs/, which does not exist.
    void failedCreation_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("existing folder") << ""
                                         << "B"
                                         << "A(z) %1 könyvtár már létezik!";
        QTest::newRow("missing parent")
            << "nincs/"
            << "C"
            << "A könyvtár létrehozása nem sikerült! Vagy a jogosultság, vagy a könyvtárnév nem "
               "megfelelő!";
    }

    void failedCreation() {
        QFETCH(QString, parent);
        QFETCH(QString, name);
        QFETCH(QString, message);
        const QString parentFolder = base_ + u'/' + parent;
        frmMakeDir window(context(), parentFolder);
        window.show();
        typeText(control<QLineEdit>(window, "txtName"), name);
        prompter().answer(Msg::Answer::Yes);
        control<QPushButton>(window, "cmdStore")->click();
        QCOMPARE(prompter().shown.size(), 2);
        // Only the first message has a placeholder, filled with the native form of parent plus
        // name, e.g. base_/B.
        if (message.contains(QLatin1String("%1")))
            message = message.arg(native(parentFolder + name));
        QCOMPARE(prompter().last().text, message);
        QCOMPARE(prompter().last().icon, Msg::Icon::Critical);
        QCOMPARE(prompter().last().title, QStringLiteral("Figyelem"));
        QVERIFY(window.isVisible());
        QVERIFY(!window.writeReturnOk());
    }

    void cancelLeavesWithoutFolder() {
        frmMakeDir window(context(), base_ + u'/');
        window.show();
        typeText(control<QLineEdit>(window, "txtName"), QStringLiteral("D"));
        control<QPushButton>(window, "cmdCancel")->click();
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QVERIFY(!window.writeReturnOk());
        QVERIFY(!QFileInfo::exists(under(QStringLiteral("D"))));
        QCOMPARE(prompter().shown.size(), 0);
    }

    // frmDirIni

    void opensAtTheCallersFolder_data() {
        // A Saveload caller opens at its start folder when it exists and at the current directory
        // otherwise; a Login caller opens at the current directory even when the start folder
        // exists.
        QTest::addColumn<frmDirIni::Caller>("caller");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("atStart");
        QTest::newRow("backup dialog's folder") << frmDirIni::Caller::Saveload << "A/A1" << true;
        QTest::newRow("backup folder missing") << frmDirIni::Caller::Saveload << "nincs" << false;
        QTest::newRow("login") << frmDirIni::Caller::Login << "A/A1" << false;
    }

    void opensAtTheCallersFolder() {
        QFETCH(frmDirIni::Caller, caller);
        QFETCH(QString, start);
        QFETCH(bool, atStart);
        frmDirIni window(context());
        window.setCallProg(caller);
        window.setStartFolder(native(under(start)));
        window.show();
        const QString expected = atStart ? under(start) : QDir::currentPath();
        QCOMPARE(window.openFolder(), expected);
        auto* drives = control<QComboBox>(window, "Drive1");
        // The drive list's current item carries the root path of the volume the opened folder is
        // on.
        QCOMPARE(drives->currentData().toString(), QStorageInfo(expected).rootPath());

        control<QPushButton>(window, "cmdOK")->click();
        QCOMPARE(window.chosenFolder(), native(expected));
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }

    void okReturnsTheHighlightedFolder_data() {
        // With A as the open folder, OK returns the highlighted folder when there is one and the
        // open folder A when nothing is highlighted.
        QTest::addColumn<QString>("highlighted");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("entry below") << "B"
                                     << "B";
        QTest::newRow("deeper entry") << "A/A1"
                                      << "A/A1";
        QTest::newRow("nothing highlighted: the open folder") << ""
                                                              << "A";
    }

    void okReturnsTheHighlightedFolder() {
        QFETCH(QString, highlighted);
        QFETCH(QString, chosen);
        frmDirIni window(context());
        window.setCallProg(frmDirIni::Caller::Saveload);
        window.setStartFolder(under(QStringLiteral("A")));
        window.show();
        highlight(window, highlighted.isEmpty() ? QString() : under(highlighted));
        control<QPushButton>(window, "cmdOK")->click();
        QCOMPARE(window.chosenFolder(), native(under(chosen)));
    }

    void cancelChoosesNothing() {
        frmDirIni window(context());
        window.show();
        control<QPushButton>(window, "cmdCancel")->click();
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QVERIFY(window.chosenFolder().isEmpty());
    }

    void newFolderNeedsAnExistingHighlightedFolder_data() {
        QTest::addColumn<bool>("highlightSomething");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing highlighted")
            << false << "Az egérrel előszőr jelöljön ki egy könyvtárat!";
        QTest::newRow("highlighted folder gone")
            << true << "A megjelölt könyvtár << %1 >> fizikailag nem létezik!";
    }

    void newFolderNeedsAnExistingHighlightedFolder() {
        QFETCH(bool, highlightSomething);
        QFETCH(QString, message);
        frmDirIni window(context());
        window.setCallProg(frmDirIni::Caller::Saveload);
        window.setStartFolder(base_);
        window.show();
        const QString gone = under(QStringLiteral("B"));
        // The folder is removed after it is highlighted, so the tree still holds it when the
        // new-folder button checks it.
        highlight(window, highlightSomething ? gone : QString());
        // Removed behind the list's back, before it could notice.
        if (highlightSomething) QVERIFY(QDir(gone).removeRecursively());

        // No window may open.
        ModalDriver driver;
        // A driver with no steps: running it fails if any window opens, and its failures are
        // printed on failure.
        QVERIFY2(driver.run([&] { control<QPushButton>(window, "cmdNewDir")->click(); }),
                 qPrintable(driver.failures.join(u'\n')));
        expectOneError(highlightSomething ? message.arg(native(gone)) : message);
    }

    void newFolderIsMadeAndOpened() {
        frmDirIni window(context());
        window.setCallProg(frmDirIni::Caller::Saveload);
        window.setStartFolder(base_);
        window.show();
        highlight(window, under(QStringLiteral("A")));
        // Answers frmMakeDir's confirmation question once the step below clicks its store button.
        prompter().answer(Msg::Answer::Yes);
        QString parentShown;
        ModalDriver driver;
        driver.then("frmMakeDir", [&](QWidget* makeDir) {
            parentShown = control<QLineEdit>(makeDir, "txtParent")->text();
            typeText(control<QLineEdit>(makeDir, "txtName"), QStringLiteral("Uj"));
            control<QPushButton>(makeDir, "cmdStore")->click();
        });
        QVERIFY2(driver.run([&] { control<QPushButton>(window, "cmdNewDir")->click(); }),
                 qPrintable(driver.failures.join(u'\n')));
        const QString made = under(QStringLiteral("A/Uj"));
        // The highlighted folder A, not the open base folder, is handed to frmMakeDir as parent,
        // shown natively with its trailing separator.
        QCOMPARE(parentShown, native(under(QStringLiteral("A/"))));
        QVERIFY(QFileInfo(made).isDir());
        // After the new folder is made, the chooser opens it, so OK returns it without
        // highlighting.
        QCOMPARE(window.openFolder(), made);
        control<QPushButton>(window, "cmdOK")->click();
        QCOMPARE(window.chosenFolder(), native(made));
    }

    void driveNotReadyKeepsTheListsWhereTheyWere() {
        frmDirIni window(context());
        window.setCallProg(frmDirIni::Caller::Saveload);
        window.setStartFolder(base_);
        window.show();
        auto* drives = control<QComboBox>(window, "Drive1");
        const int before = drives->currentIndex();
        // A scratch path that is not a drive root, added as an extra drive entry, stands as a
        // drive that is not ready.
        const QString missingDrive = folder().scratch(QStringLiteral("nincs-meghajto"));
        drives->addItem(QStringLiteral("nincs"), missingDrive);
        drives->setCurrentIndex(drives->count() - 1);

        // The error comes from selecting the entry alone, with no click; the list then goes back
        // to the previous drive and the open folder stays base_.
        expectOneError(QStringLiteral("A(z) %1 meghajtó nem üzemkész!").arg(native(missingDrive)));
        QCOMPARE(drives->currentIndex(), before);
        QCOMPARE(window.openFolder(), base_);
    }
};

// QTEST_MAIN creates the application and runs each private slot in turn; the moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(FolderWindowsTest)
#include "tst_folder_windows.moc"
