// The register's TEÁOR classification: where a register starts, the switch
// with its question, and a second program copy (the command-line companion
// as a real process) seeing what the first one switched.
#include "common/CliProcess.h"
#include "common/LogicTestBase.h"
#include "register/RegisterClassification.h"
#include "store/OpenDataFile.h"

#include <QFile>
#include <QTest>

namespace {

const QString kTitle = QStringLiteral("TEÁOR-változat");

}  // namespace

class RegisterClassificationTest : public LogicTestBase {
    Q_OBJECT

  public:
    RegisterClassificationTest() : LogicTestBase(DataFolder::Own) {}

  private:
    TeaorClassification stored() {
        Database lapok = data().lapok();
        return RegisterClassification::ReadFrom(lapok);
    }

    // What a second copy finds for "taxi" in the register's classification.
    CliProcess::Run taxiInSecondCopy() {
        return CliProcess::run(
            folder().path(), {QStringLiteral("find-teaor"), QStringLiteral("--words"),
                              QStringLiteral("taxi"), QStringLiteral("--limit"),
                              QStringLiteral("1"), QStringLiteral("--data-folder"), data().path()});
    }

  private slots:
    void newRegisterWorksIn25AndOneMadeBeforeIn08() {
        // The delivered register file, as a new data folder gets it.
        Database delivered = openDataFile(context(), context().paths().sourceLapokDb());
        QCOMPARE(RegisterClassification::ReadFrom(delivered), TeaorClassification::Teaor25);

        // A register made before TEÁOR'25 has no settings table at all.
        data().exec(QStringLiteral("DROP TABLE BEALLITASOK"));
        QCOMPARE(RegisterClassification::Read(context()), TeaorClassification::Teaor08);
        // A value this program does not know is taken for the older one.
        QVERIFY(RegisterClassification::Switch(context(), TeaorClassification::Teaor25));
        data().exec(QStringLiteral("UPDATE BEALLITASOK SET ERTEK = '31' WHERE NEV = 'TEAOR'"));
        QCOMPARE(stored(), TeaorClassification::Teaor08);
        QVERIFY(prompter().shown.isEmpty());
    }

    void switchAsksFirstAndASecondCopySeesIt() {
        const CliProcess::Run before = taxiInSecondCopy();
        QCOMPARE(before.exitCode, 0);
        QCOMPARE(before.out, QStringLiteral("4932\tTaxis személyszállítás\n"));

        // No, the default answer, changes nothing.
        prompter().answer(Msg::Answer::No);
        RegisterClassification::AskAndSwitch(context());
        QCOMPARE(prompter().shown.size(), 1);
        const Message question = prompter().last();
        QCOMPARE(question.title, kTitle);
        QCOMPARE(question.defaultAnswer, Msg::Answer::No);
        QVERIFY(question.text.startsWith(
            QStringLiteral("A nyilvántartás eddig TEÁOR'08 szerint dolgozott.")));
        QVERIFY(question.text.contains(QStringLiteral("A már tárolt tételek nem változnak")));
        QVERIFY(question.text.endsWith(
            QStringLiteral("Átállítja a nyilvántartást TEÁOR'25 szerinti munkára?")));
        QCOMPARE(stored(), TeaorClassification::Teaor08);

        prompter().clear();
        prompter().answer(Msg::Answer::Yes);
        RegisterClassification::AskAndSwitch(context());
        QCOMPARE(prompter().shown.size(), 2);
        QVERIFY(prompter().last().text.startsWith(
            QStringLiteral("A nyilvántartás mostantól TEÁOR'25 szerint dolgozik.")));
        QCOMPARE(stored(), TeaorClassification::Teaor25);
        const CliProcess::Run after = taxiInSecondCopy();
        QCOMPARE(after.exitCode, 0);
        QCOMPARE(after.out, QStringLiteral("4933\tIgény szerinti személyszállítási szolgáltatás "
                                           "gépjárművezetővel\n"));

        // And back, with the question the other way round.
        prompter().clear();
        prompter().answer(Msg::Answer::Yes);
        RegisterClassification::AskAndSwitch(context());
        QVERIFY(prompter().shown.first().text.startsWith(
            QStringLiteral("A nyilvántartás eddig TEÁOR'25 szerint dolgozott.")));
        QCOMPARE(stored(), TeaorClassification::Teaor08);
        QCOMPARE(taxiInSecondCopy().out, before.out);
    }

    void failedSwitchSaysSoAndAsksNothing() {
        QVERIFY(QFile::rename(context().paths().lapokDb(), data().path() + QStringLiteral("/x")));
        QVERIFY(!RegisterClassification::Switch(context(), TeaorClassification::Teaor25));
        QCOMPARE(prompter().shown.size(), 1);
        QVERIFY(prompter().last().text.startsWith(
            QStringLiteral("A nyilvántartás nem állt át TEÁOR'25 szerinti munkára; minden marad "
                           "a régiben.")));
        QCOMPARE(prompter().last().icon, Msg::Icon::Critical);

        // Without its classification nobody is asked to switch it.
        prompter().clear();
        RegisterClassification::AskAndSwitch(context());
        QCOMPARE(prompter().shown.size(), 1);
        QVERIFY(prompter().last().text.startsWith(
            QStringLiteral("A nyilvántartás TEÁOR-változata nem olvasható.")));
    }

    void searchWithoutARegisterOrClassificationIsRefused() {
        // The program folder's CEGNET.INI names no data folder before a first login.
        const CliProcess::Run run = CliProcess::run(
            folder().path(),
            {QStringLiteral("find-teaor"), QStringLiteral("--words"), QStringLiteral("taxi")});
        QCOMPARE(run.exitCode, 3);
        QVERIFY(run.out.isEmpty());
        QVERIFY(run.err.contains(QStringLiteral("--data-folder")));
    }
};

QTEST_MAIN(RegisterClassificationTest)
#include "tst_register_classification.moc"
