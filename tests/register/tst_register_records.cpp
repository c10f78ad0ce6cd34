// The register record operations on real data files: storing new companies and
// submissions, changing, preparing the entry window and deleting.
#include "common/LogicTestBase.h"
#include "register/CompanyIndex.h"
#include "register/EntryStores.h"
#include "register/RegisterPrepare.h"
#include "register/RegisterStore.h"
#include "store/OpenDataFile.h"

#include <QtTest>

namespace {

// The save question that RegisterStore asks before any write; tests compare the prompter's texts
// against it.
const QString kSave = QStringLiteral("Elmenti a változásokat?");
// The error that both RegisterStore and StoreNewCompany show when a company cannot be stored.
const QString kCompanyStoreFailed = QStringLiteral("Nem sikerült a cég tárolása!");

// Builds a form for a new company with its first submission. The name feeds both the short name
// and the full name with its legal-form suffix. The last two company values are 'nem írható', and
// newCompanyStoresBothRowsAndIndexTable expects none of that text in the stored row.
RegisterForm newCompanyForm(const QString& name) {
    RegisterForm form;
    form.company = {name,
                    name + QStringLiteral(" Korlátolt Felelősségű Társaság"),
                    QStringLiteral("01-09-563718"),
                    QStringLiteral("24861359-2-42"),
                    QStringLiteral("nem írható"),
                    QStringLiteral("nem írható")};
    // The submission values, in the order name, date, signer and place, as submissionRow prints
    // them.
    form.submission = {QStringLiteral("TEÁOR változás"), QStringLiteral("2026.03.05"),
                       QStringLiteral("Minta Elek"), QStringLiteral("Budapest")};
    return form;
}

}  // namespace

class RegisterRecordsTest : public LogicTestBase {
    Q_OBJECT

  public:
    RegisterRecordsTest() : LogicTestBase(DataFolder::Own) {}

  private:
    // Queues the answer for the save question, then stores the form as a new company with its
    // first submission. The default is Yes, so most tests reach the write.
    bool storeNewCompany(const RegisterForm& form, Msg::Answer answer = Msg::Answer::Yes) {
        prompter().answer(answer);
        return RegisterStore(context(), RegisterAction::New, RegisterTarget::Company, form);
    }

    // The company's row as "CEGNEV|CNEV1|CNEV2|CNEV3|CEGJEGYZEKSZAM|ADOSZAM|BIROSAGNEV|TOROLT".
    QString companyRow(int cegkod) {
        Database db = data().lapok();
        const Recordset rs =
            db.openRecordset(QStringLiteral("SELECT * FROM CEGEK WHERE CEGKOD = ?"), {cegkod});
        // For no rows or several rows, returns a count such as '0 sor' instead of fields, so a
        // missing row shows up plainly in the comparison message.
        if (rs.recordCount() != 1) return QStringLiteral("%1 sor").arg(rs.recordCount());
        QStringList parts;
        for (const char* column : {"CEGNEV", "CNEV1", "CNEV2", "CNEV3", "CEGJEGYZEKSZAM", "ADOSZAM",
                                   "BIROSAGNEV", "TOROLT"})
            parts << rs.text(QString::fromLatin1(column));
        return parts.join(u'|');
    }
    // "CEGKOD|DOKNEV|DOKDATUM|ALAIRO|HELYSEG|TOROLT".
    QString submissionRow(int dokkod) {
        Database db = data().lapok();
        const Recordset rs =
            db.openRecordset(QStringLiteral("SELECT * FROM DOKUMENTUM WHERE DOKKOD = ?"), {dokkod});
        // Same count fallback as companyRow when the code does not match exactly one row.
        if (rs.recordCount() != 1) return QStringLiteral("%1 sor").arg(rs.recordCount());
        QStringList parts;
        for (const char* column : {"CEGKOD", "DOKNEV", "DOKDATUM", "ALAIRO", "HELYSEG", "TOROLT"})
            parts << rs.text(QString::fromLatin1(column));
        return parts.join(u'|');
    }

  private slots:
    // New company with its first submission

    void newCompanyStoresBothRowsAndIndexTable() {
        // Apostrophes go into the name, the signer and the place, so every text column is written
        // with one.
        RegisterForm form = newCompanyForm(QStringLiteral("O'Brien és Társa"));
        form.submission.alairo = QStringLiteral("D'Artagnan Károly");
        form.submission.helyseg = QStringLiteral("Fert'őd");
        QVERIFY(storeNewCompany(form));

        // Exactly one message is expected, the save question, with Yes and No buttons.
        QCOMPARE(prompter().texts(), QStringList{kSave});
        QCOMPARE(prompter().last().title, QStringLiteral("Mentés"));
        QCOMPARE(prompter().last().icon, Msg::Icon::Question);
        QCOMPARE(prompter().last().buttons, Msg::Buttons::YesNo);
        // On an empty register the first code handed out is 1 for both the company and the
        // submission. Both the work codes and the current codes take it, and mindenOK reports
        // success.
        QCOMPARE(context().workCegkod, 1);
        QCOMPARE(context().workDokkod, 1);
        QCOMPARE(context().currentCegkod, 1);
        QCOMPARE(context().currentDokkod, 1);
        QVERIFY(context().mindenOK);

        // Apostrophes round-trip; the hidden continuations start empty.
        QCOMPARE(companyRow(1),
                 QStringLiteral("O'Brien és Társa|O'Brien és Társa Korlátolt Felelősségű "
                                "Társaság|||01-09-563718|24861359-2-42||0"));
        QCOMPARE(submissionRow(1),
                 QStringLiteral("1|TEÁOR változás|2026.03.05|D'Artagnan Károly|Fert'őd|0"));
        // The yes/no mark is the engine's false, so the live-row filters find both rows.
        QCOMPARE(data().value(QStringLiteral("SELECT typeof(TOROLT) FROM CEGEK")).toString(),
                 QStringLiteral("integer"));
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM CEGEK WHERE TOROLT=FALSE")), 1);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM DOKUMENTUM WHERE TOROLT=FALSE")), 1);
        // After one store, the key rows of both tables read '1/0'. The first part follows the last
        // code handed out: '0/0' before any code, and '10000/0' after setNextCode 9999 and one
        // more company.
        QCOMPARE(data().keyRow("CEGEK"), QStringLiteral("1/0"));
        QCOMPARE(data().keyRow("DOKUMENTUM"), QStringLiteral("1/0"));

        // Each new company gets an index table in the blokkod file, named KMT_ plus its code in
        // four digits. The column list of that table is checked exactly.
        QVERIFY(data().indexTables().contains(QStringLiteral("KMT_0001")));
        Database blokkod = data().blokkod();
        const Recordset columns = blokkod.openRecordset(QStringLiteral("KMT_0001"));
        QCOMPARE(columns.fieldNames(), (QStringList{"TIPUSKOD", "LAPTETKOD", "LAPBKKOD", "BK_P1",
                                                    "BK_P2", "MEZONEV", "TOROLVE", "TOROLT"}));
    }

    // Codes 1 and 2 come in turn. setNextCode 11 makes the third company code 12, so the table
    // names show the zero padding: KMT_0001, KMT_0002 and KMT_0012.
    void everyCompanyGetsItsOwnIndexTable() {
        QVERIFY(storeNewCompany(newCompanyForm(QStringLiteral("Első"))));
        QVERIFY(storeNewCompany(newCompanyForm(QStringLiteral("Második"))));
        data().setNextCode(QStringLiteral("CEGEK"), 11);
        QVERIFY(storeNewCompany(newCompanyForm(QStringLiteral("Tizenkettedik"))));
        const QStringList tables = data().indexTables();
        for (const char* name : {"KMT_0001", "KMT_0002", "KMT_0012"})
            QVERIFY2(tables.contains(QString::fromLatin1(name)), name);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM CEGEK")), 3);
    }

    // Answering No writes no row and no index table, yet the codes taken before the question stay
    // used. The next accepted store therefore gets company 2 and submission 2, not 1.
    void answeringNoStoresNothingButUsesTheCodes() {
        QVERIFY(!storeNewCompany(newCompanyForm(QStringLiteral("Elvetett")), Msg::Answer::No));
        QCOMPARE(prompter().texts(), QStringList{kSave});
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM CEGEK")), 0);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM DOKUMENTUM")), 0);
        QVERIFY(data().indexTables().isEmpty());
        QVERIFY(!context().mindenOK);
        // Both key rows were released before the question.
        QCOMPARE(data().keyRow("CEGEK"), QStringLiteral("1/0"));
        QCOMPARE(data().keyRow("DOKUMENTUM"), QStringLiteral("1/0"));

        QVERIFY(storeNewCompany(newCompanyForm(QStringLiteral("Megtartott"))));
        QCOMPARE(context().workCegkod, 2);
        QCOMPARE(context().workDokkod, 2);
        QCOMPARE(data().value(QStringLiteral("SELECT CEGKOD FROM CEGEK")).toInt(), 2);
        QCOMPARE(data().value(QStringLiteral("SELECT DOKKOD FROM DOKUMENTUM")).toInt(), 2);
    }

    // A name made only of spaces counts as empty. The refusal comes before any code is taken, so
    // the CEGEK key row still reads '0/0'.
    void emptyNamesAreRefusedBeforeAnyCode() {
        RegisterForm form = newCompanyForm(QStringLiteral("  "));
        QVERIFY(!storeNewCompany(form));
        QCOMPARE(prompter().texts(),
                 QStringList{"A 'Cég' és a 'Dokumentum' neve nem lehet üres. Kérjük töltse ki!"});
        QCOMPARE(prompter().last().icon, Msg::Icon::Exclamation);
        QCOMPARE(prompter().last().title, QStringLiteral("Figyelem"));
        QCOMPARE(data().keyRow("CEGEK"), QStringLiteral("0/0"));
    }

    // setNextCode 9999 makes the next company code 10000. CompanyIndexTable gives no name for that
    // code, while 9999 still gets KMT_9999. The save question is asked first, then the store is
    // refused with the error, leaving no rows and no index table.
    void companyCodeAbove9999LeavesNothingBehind() {
        data().setNextCode(QStringLiteral("CEGEK"), 9999);
        QVERIFY(!storeNewCompany(newCompanyForm(QStringLiteral("Túl sok"))));
        QCOMPARE(prompter().texts(), (QStringList{kSave, kCompanyStoreFailed}));
        QCOMPARE(prompter().last().title, QStringLiteral("HIBA"));
        QCOMPARE(prompter().last().buttons, Msg::Buttons::Ok);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM CEGEK")), 0);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM DOKUMENTUM")), 0);
        QVERIFY(data().indexTables().isEmpty());
        QVERIFY(!context().mindenOK);
        // Code 10000 stays used although no row received it.
        QCOMPARE(data().keyRow("CEGEK"), QStringLiteral("10000/0"));
        QVERIFY(CompanyIndexTable(10000).isEmpty());
        QCOMPARE(CompanyIndexTable(9999), QStringLiteral("KMT_9999"));

        // The company window's own store refuses it the same way.
        prompter().clear();
        // StoreNewCompany asks no save question. Its only message is the error, it beeps once, and
        // the work company code stays 0.
        CompanyFields company = newCompanyForm(QStringLiteral("Megint sok")).company;
        QVERIFY(!StoreNewCompany(context(), company));
        QCOMPARE(prompter().texts(), QStringList{kCompanyStoreFailed});
        QCOMPARE(prompter().beeps, 1);
        QCOMPARE(context().workCegkod, 0);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM CEGEK")), 0);
        QVERIFY(data().indexTables().isEmpty());
    }

    void engineFailureMidwayCommitsNothingAndSaysSo() {
        // With DOKUMENTUM renamed, the submission cannot be written. A company count of 0 then
        // shows that the company row written in the same store did not stay either.
        data().exec(QStringLiteral("ALTER TABLE DOKUMENTUM RENAME TO DOKUMENTUM_REGI"));
        QVERIFY(!storeNewCompany(newCompanyForm(QStringLiteral("Félbemaradt"))));
        QCOMPARE(prompter().texts(), (QStringList{kSave, kCompanyStoreFailed}));
        QCOMPARE(prompter().last().icon, Msg::Icon::Critical);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM CEGEK")), 0);
        QVERIFY(!context().mindenOK);
        // The index table has its own transaction and stays, as it does after a refusal.
        QVERIFY(data().indexTables().contains(QStringLiteral("KMT_0001")));
    }

    // New submission of an existing company

    void newSubmissionBelongsToTheSelectedCompany() {
        // Company 1 owns submission 1, and setNextCode DOKUMENTUM 1 makes the next submission code
        // 2.
        data().addCompany(1, QStringLiteral("Alfa"));
        data().addCompany(2, QStringLiteral("Béta"));
        data().addSubmission(1, 1, QStringLiteral("régi"));
        data().setNextCode(QStringLiteral("DOKUMENTUM"), 1);
        RegisterForm form = newCompanyForm(QStringLiteral("Alfa"));
        form.submission.doknev = QStringLiteral("Pótlás 'B'");

        // With target Submission, the company comes from the current submission. Submission 1
        // belongs to company 1, so the new row gets CEGKOD 1 and the current codes become 1 and 2.
        context().currentDokkod = 1;
        prompter().answer(Msg::Answer::Yes);
        QVERIFY(RegisterStore(context(), RegisterAction::New, RegisterTarget::Submission, form));
        QCOMPARE(submissionRow(2), QStringLiteral("1|Pótlás 'B'|2026.03.05|Minta Elek|Budapest|0"));
        QCOMPARE(context().currentCegkod, 1);
        QCOMPARE(context().currentDokkod, 2);

        // With target Sheet, the company comes from currentCegkod instead. Here that is 2, so
        // submission 3 is stored for company 2 and the work codes become 2 and 3.
        context().currentCegkod = 2;
        prompter().answer(Msg::Answer::Yes);
        QVERIFY(RegisterStore(context(), RegisterAction::New, RegisterTarget::Sheet, form));
        QCOMPARE(submissionRow(3).section(u'|', 0, 0), QStringLiteral("2"));
        QCOMPARE(context().workCegkod, 2);
        QCOMPARE(context().workDokkod, 3);
    }

    // The current submission is deleted, so the store returns false without any question or
    // message, and no row is added.
    void newSubmissionOfADeletedSubmissionStopsQuietly() {
        data().addCompany(1, QStringLiteral("Alfa"));
        data().addSubmission(1, 1, QStringLiteral("törölt"));
        data().exec(QStringLiteral("UPDATE DOKUMENTUM SET TOROLT = TRUE"));
        context().currentDokkod = 1;
        QVERIFY(!RegisterStore(context(), RegisterAction::New, RegisterTarget::Submission,
                               newCompanyForm(QStringLiteral("Alfa"))));
        QVERIFY(prompter().shown.isEmpty());
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM DOKUMENTUM")), 1);
    }

    // Changes

    void changingACompanyEmptiesCourtAndKeepsContinuations() {
        data().addCompany(3, QStringLiteral("Gamma"));
        data().addSubmission(3, 8, QStringLiteral("első"));
        context().currentCegkod = 3;
        RegisterForm form;
        // RegisterPrepare fills the form from the stored company 3, including the continuation
        // lines the fixture gave it.
        QVERIFY(RegisterPrepare(context(), RegisterAction::Modify, RegisterTarget::Company, form));
        QCOMPARE(form.company.cnev2, QStringLiteral("második sor"));
        QCOMPARE(form.company.cnev3, QStringLiteral("harmadik sor"));

        form.company.cegnev = QStringLiteral("Gamma 'Új'");
        form.company.adoszam = QStringLiteral("12345638-1-01");
        // Answering No leaves the stored name as it was and clears mindenOK.
        prompter().answer(Msg::Answer::No);
        QVERIFY(!RegisterStore(context(), RegisterAction::Modify, RegisterTarget::Company, form));
        QCOMPARE(companyRow(3).section(u'|', 0, 0), QStringLiteral("Gamma"));
        QVERIFY(!context().mindenOK);

        prompter().answer(Msg::Answer::Yes);
        // After Yes, the name and the tax number change and the continuations stay. The court
        // column, the second-last field of companyRow, is written empty.
        QVERIFY(RegisterStore(context(), RegisterAction::Modify, RegisterTarget::Company, form));
        QCOMPARE(companyRow(3), QStringLiteral("Gamma 'Új'|Gamma Kft.|második sor|harmadik sor|"
                                               "01-09-563718|12345638-1-01||0"));
        QVERIFY(context().mindenOK);
    }

    void changingASubmission() {
        data().addCompany(3, QStringLiteral("Gamma"));
        data().addSubmission(3, 8, QStringLiteral("első"));
        context().currentDokkod = 8;
        RegisterForm form;
        QVERIFY(
            RegisterPrepare(context(), RegisterAction::Modify, RegisterTarget::Submission, form));
        // 2026.13.45 has the dotted date shape, but it is no calendar date.
        form.submission = {QStringLiteral("második"), QStringLiteral("2026.13.45"),
                           QStringLiteral("O'Neil"), QStringLiteral("Győr")};
        prompter().answer(Msg::Answer::Yes);
        QVERIFY(RegisterStore(context(), RegisterAction::Modify, RegisterTarget::Submission, form));
        // A date of the right shape is stored as typed, even with month 13.
        QCOMPARE(submissionRow(8), QStringLiteral("3|második|2026.13.45|O'Neil|Győr|0"));
        // Read back, a text that is no date shows as the blank date text.
        RegisterForm again;
        QVERIFY(
            RegisterPrepare(context(), RegisterAction::Modify, RegisterTarget::Submission, again));
        // The blank date text is four spaces, a dot, two spaces, a dot and two spaces: the date's
        // layout with its digits blanked.
        QCOMPARE(again.submission.datum, QStringLiteral("    .  .  "));
    }

    void unknownStoreActionIsReported() {
        // Action 3 is not handled by RegisterStore, so it reports the programmer error and returns
        // false.
        QVERIFY(!RegisterStore(context(), 3, RegisterTarget::Company, RegisterForm{}));
        QCOMPARE(prompter().texts(), QStringList{"Módosítási hiba - Kérem hívja a programozót!"});
        QCOMPARE(prompter().last().icon, Msg::Icon::Critical);
        QCOMPARE(prompter().last().title, QStringLiteral("Figyelem"));
    }

    // Preparing the entry window

    void prepareLoadsAndResolvesCodes_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("companyName");
        QTest::addColumn<QString>("submissionName");
        QTest::addColumn<int>("cegkod");  // work and current company code afterwards
        QTest::addColumn<int>("dokkod");  // work and current submission code afterwards

        // Selected: company 4 and submission 10 of company 5; codes before: 0 work, 4/10 current.
        QTest::newRow("új cég") << 1 << 1 << "Új cég és beadvány nyilvántartásba vétele"
                                << ""
                                << "" << -1 << -1;
        // Target 2 takes the company of current submission 10, Epszilon. Target 3 in the next row
        // takes currentCegkod 4, Delta. The -1 marks rows that leave every code untouched.
        QTest::newRow("új beadvány a beadvány cégének")
            << 1 << 2 << "Új beadvány nyilvántartásba vétele"
            << "Epszilon"
            << "" << -1 << -1;
        QTest::newRow("új beadvány a cégnek") << 1 << 3 << "Új beadvány nyilvántartásba vétele"
                                              << "Delta"
                                              << "" << -1 << -1;
        // Modifying company 4 loads submission 6, 'delta első', rather than 7. The work and
        // current codes both become 4 and 6.
        QTest::newRow("cég módosítása") << 2 << 1 << "Cég nyilvántartási adatok módosítása"
                                        << "Delta"
                                        << "delta első" << 4 << 6;
        QTest::newRow("beadvány módosítása")
            << 2 << 2 << "Dokumentum nyilvántartási adatok módosítása"
            << "Epszilon"
            << "epszilon" << 5 << 10;
        // Action 3 with target 3 sets no caption and resolves the codes from submission 10 to
        // company 5.
        QTest::newRow("tárolt lapok") << 3 << 3 << ""
                                      << "Epszilon"
                                      << "epszilon" << 5 << 10;
    }
    void prepareLoadsAndResolvesCodes() {
        QFETCH(int, action);
        QFETCH(int, target);
        QFETCH(QString, caption);
        QFETCH(QString, companyName);
        QFETCH(QString, submissionName);
        QFETCH(int, cegkod);
        QFETCH(int, dokkod);
        data().addCompany(4, QStringLiteral("Delta"));
        data().addCompany(5, QStringLiteral("Epszilon"));
        data().addSubmission(4, 6, QStringLiteral("delta első"));
        data().addSubmission(4, 7, QStringLiteral("delta második"));
        data().addSubmission(5, 10, QStringLiteral("epszilon"));
        context().currentCegkod = 4;
        context().currentDokkod = 10;

        RegisterForm form;
        QVERIFY(RegisterPrepare(context(), action, target, form));
        QVERIFY(prompter().shown.isEmpty());
        QCOMPARE(form.caption, caption);
        QCOMPARE(form.company.cegnev, companyName);
        QCOMPARE(form.submission.doknev, submissionName);
        // The date is checked only where a submission was loaded; 2026.03.05 is the fixture's date
        // for submissions added without one.
        if (!submissionName.isEmpty())
            QCOMPARE(form.submission.datum, QStringLiteral("2026.03.05"));
        // For the -1 rows, the work codes stay 0 and the current codes stay 4 and 10, as they were
        // set above.
        const bool setsCodes = cegkod >= 0;
        QCOMPARE(context().workCegkod, setsCodes ? cegkod : 0);
        QCOMPARE(context().currentCegkod, setsCodes ? cegkod : 4);
        QCOMPARE(context().workDokkod, setsCodes ? dokkod : 0);
        QCOMPARE(context().currentDokkod, setsCodes ? dokkod : 10);
    }

    // Company 4 has no submission. Preparing it keeps the submission codes at 9 and leaves the
    // submission name empty.
    void companyWithoutSubmissionIsPreparedForChange() {
        data().addCompany(4, QStringLiteral("Delta"));
        context().currentCegkod = 4;
        context().currentDokkod = 9;
        context().workDokkod = 9;
        RegisterForm form;
        QVERIFY(RegisterPrepare(context(), RegisterAction::Modify, RegisterTarget::Company, form));
        QVERIFY(prompter().shown.isEmpty());
        QCOMPARE(form.company.cegnev, QStringLiteral("Delta"));
        QCOMPARE(form.submission.doknev, QString());
        QCOMPARE(context().workCegkod, 4);
        QCOMPARE(context().workDokkod, 9);
        QCOMPARE(context().currentDokkod, 9);
    }

    void nullColumnsLeaveTheirFields() {
        // Only CEGKOD, CEGNEV and TOROLT are given, so ADOSZAM is NULL. Preparing must keep the
        // form's earlier value, 'ami volt', instead of clearing it.
        data().exec(
            QStringLiteral("INSERT INTO CEGEK (CEGKOD, CEGNEV, TOROLT) VALUES (4, 'Delta', "
                           "FALSE)"));
        context().currentCegkod = 4;
        RegisterForm form;
        form.company.adoszam = QStringLiteral("ami volt");
        QVERIFY(RegisterPrepare(context(), RegisterAction::Modify, RegisterTarget::Company, form));
        QCOMPARE(form.company.cegnev, QStringLiteral("Delta"));
        QCOMPARE(form.company.adoszam, QStringLiteral("ami volt"));
    }

    void prepareOfOtherActions() {
        RegisterForm form;
        // Print and Choose need no preparation and succeed without a message. Action 7 and
        // modifying a Sheet are each refused with the same critical message, which gives two equal
        // texts.
        QVERIFY(RegisterPrepare(context(), RegisterAction::Print, 2, form));
        QVERIFY(RegisterPrepare(context(), RegisterAction::Choose, 1, form));
        QVERIFY(prompter().shown.isEmpty());
        QVERIFY(!RegisterPrepare(context(), 7, 1, form));
        QVERIFY(!RegisterPrepare(context(), RegisterAction::Modify, RegisterTarget::Sheet, form));
        QCOMPARE(prompter().texts(),
                 (QStringList{"Létrehozási hiba - Kérem hívja a programozót!",
                              "Létrehozási hiba - Kérem hívja a programozót!"}));
        QCOMPARE(prompter().last().icon, Msg::Icon::Critical);
        QCOMPARE(prompter().last().title, QStringLiteral("Figyelem"));
    }

    // Deletion

    void deletingACompanyMarksItsSubmissionsTogether_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("igen") << true;
        QTest::newRow("nem") << false;
    }
    void deletingACompanyMarksItsSubmissionsTogether() {
        QFETCH(bool, confirm);
        data().addCompany(1, QStringLiteral("Marad"));
        data().addCompany(2, QStringLiteral("Megy"));
        data().addSubmission(1, 1, QStringLiteral("marad"));
        data().addSubmission(2, 2, QStringLiteral("megy egy"));
        data().addSubmission(2, 3, QStringLiteral("megy kettő"));
        // A sheet row of company 2; deleting the company must leave it live.
        data().exec(QStringLiteral("INSERT INTO LAPOK VALUES (2, 'VA8_9', 0, 1, FALSE)"));
        context().currentCegkod = 2;

        prompter().answer(confirm ? Msg::Answer::Yes : Msg::Answer::No);
        RegisterForm form;
        // The deletion question is asked inside RegisterPrepare, with No as its default answer.
        QVERIFY(RegisterPrepare(context(), RegisterAction::Delete, RegisterTarget::Company, form));
        QCOMPARE(prompter().texts(),
                 QStringList{"Biztos, hogy törölni kívánja?\r\nA CÉG összes tárolt beadványát "
                             "törlöm!"});
        QCOMPARE(prompter().last().title, QStringLiteral("TÖRLÉS"));
        QCOMPARE(prompter().last().defaultAnswer, Msg::Answer::No);
        QCOMPARE(prompter().last().icon, Msg::Icon::Question);
        QCOMPARE(context().mindenOK, confirm);

        // The deleted mark reads back as -1 after a confirmed deletion and 0 otherwise. Both of
        // company 2's submissions carry the same mark as the company, so the live counts are 1 and
        // 1 after Yes and 2 and 3 after No.
        const int deletedMark = confirm ? -1 : 0;
        QCOMPARE(data().value(QStringLiteral("SELECT TOROLT FROM CEGEK WHERE CEGKOD=2")).toInt(),
                 deletedMark);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM DOKUMENTUM WHERE CEGKOD=2 AND "
                                             "TOROLT=?"),
                              {deletedMark}),
                 2);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM CEGEK WHERE TOROLT=FALSE")),
                 confirm ? 1 : 2);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM DOKUMENTUM WHERE TOROLT=FALSE")),
                 confirm ? 1 : 3);
        // Sheets stay as they are.
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM LAPOK WHERE TOROLT=FALSE")), 1);
    }

    // While the user decides, another copy can still write the shared file.
    void deletionQuestionHoldsNoLock() {
        data().addCompany(1, QStringLiteral("Megy"));
        data().addSubmission(1, 1, QStringLiteral("egy"));
        context().currentCegkod = 1;
        bool otherCopyWrote = false;
        // Runs while the deletion question is up. It opens a second connection to the lapok file
        // and commits a new company 2. Any DbError, for example from a lock still held, leaves
        // otherCopyWrote false and fails the test.
        prompter().whileShown = [&](const Message&) {
            try {
                Database other = openDataFile(context(), context().paths().lapokDb());
                Transaction transaction(other);
                other.execute(
                    QStringLiteral("INSERT INTO CEGEK (CEGKOD, CEGNEV) VALUES (2, 'Új')"));
                transaction.commit();
                otherCopyWrote = true;
            } catch (const DbError&) {
            }
        };
        prompter().answer(Msg::Answer::Yes);
        RegisterForm form;
        QVERIFY(RegisterPrepare(context(), RegisterAction::Delete, RegisterTarget::Company, form));
        // Removes the hook so that later prompts do not write again.
        prompter().whileShown = nullptr;
        QVERIFY(otherCopyWrote);
        // The one live company left is the other copy's company 2, since company 1 is now deleted.
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM CEGEK WHERE TOROLT=FALSE")), 1);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM DOKUMENTUM WHERE TOROLT=TRUE")), 1);
        QVERIFY(context().mindenOK);
    }

    void deletingASubmission() {
        data().addCompany(1, QStringLiteral("Cég"));
        data().addSubmission(1, 1, QStringLiteral("egy"));
        data().addSubmission(1, 2, QStringLiteral("kettő"));
        // Only submission 2 gets the deleted mark; company 1 and submission 1 stay live.
        context().currentDokkod = 2;
        context().currentCegkod = 1;
        prompter().answer(Msg::Answer::Yes);
        RegisterForm form;
        QVERIFY(
            RegisterPrepare(context(), RegisterAction::Delete, RegisterTarget::Submission, form));
        QCOMPARE(prompter().texts(),
                 QStringList{"Biztos, hogy törölni kívánja?\r\nA kijelölt beadványt törlöm!"});
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM DOKUMENTUM WHERE TOROLT=TRUE")), 1);
        QCOMPARE(
            data().value(QStringLiteral("SELECT DOKKOD FROM DOKUMENTUM WHERE TOROLT=TRUE")).toInt(),
            2);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM CEGEK WHERE TOROLT=FALSE")), 1);
    }

    // The guided flows' stores

    void submissionAloneIsStoredForWorkCegkod() {
        data().addCompany(6, QStringLiteral("Zéta"));
        context().workCegkod = 6;
        // StoreNewSubmission asks no save question and stores for workCegkod 6. On an empty
        // DOKUMENTUM the new code is 1, and it is written back into workDokkod.
        QVERIFY(
            StoreNewSubmission(context(), {QStringLiteral("Bead 'X'"), QStringLiteral("2026.12.12"),
                                           QStringLiteral("Kiss Éva"), QStringLiteral("Pécs")}));
        QVERIFY(prompter().shown.isEmpty());
        QCOMPARE(context().workDokkod, 1);
        QCOMPARE(submissionRow(1), QStringLiteral("6|Bead 'X'|2026.12.12|Kiss Éva|Pécs|0"));
    }

    void submissionAloneFailsWhenNoCodeComes() {
        // Another run holds the key row; the user gives up waiting.
        data().exec(
            QStringLiteral("UPDATE KMTKODOK SET TRANSLOCK=TRUE, BELEPKOD=99 WHERE "
                           "TABLENAME='DOKUMENTUM'"));
        context().workCegkod = 6;
        // A stale work code of 5 shows that the failure clears it to 0.
        context().workDokkod = 5;
        prompter().answer(Msg::Answer::No);
        QVERIFY(!StoreNewSubmission(
            context(),
            {QStringLiteral("Bead"), QStringLiteral("2026.12.12"), QString(), QString()}));
        // Only the last message is pinned down: the failure message, titled HIBA.
        QCOMPARE(prompter().texts().last(), QStringLiteral("Nem sikerült a beadvány tárolása!"));
        QCOMPARE(prompter().last().title, QStringLiteral("HIBA"));
        QCOMPARE(context().workDokkod, 0);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM DOKUMENTUM")), 0);
    }

    void companyAloneStoresTheIndexTableToo() {
        CompanyFields company = newCompanyForm(QStringLiteral("Éta")).company;
        company.cnev2.clear();
        company.cnev3.clear();
        // StoreNewCompany asks nothing, takes code 1 and creates KMT_0001 as well.
        QVERIFY(StoreNewCompany(context(), company));
        QVERIFY(prompter().shown.isEmpty());
        QCOMPARE(context().workCegkod, 1);
        QCOMPARE(companyRow(1).section(u'|', 0, 0), QStringLiteral("Éta"));
        QVERIFY(data().indexTables().contains(QStringLiteral("KMT_0001")));
        // An existing index table is kept as it is.
        data().blokkod().execute(
            QStringLiteral("INSERT INTO KMT_0001 VALUES ('VA8_9', 1, '29', 9, "
                           "1, 'BK9_01', 0, FALSE)"));
        context().workCegkod = 1;
        // With one row already in KMT_0001, EnsureCompanyIndex must keep that row, and the count
        // of 1 afterwards shows it.
        QVERIFY(EnsureCompanyIndex(context()));
        Database blokkod = data().blokkod();
        QCOMPARE(blokkod.openRecordset(QStringLiteral("KMT_0001")).recordCount(), 1);
    }
};

// No windows are shown here, only prompter messages, so the test runs without a GUI.
QTEST_GUILESS_MAIN(RegisterRecordsTest)
#include "tst_register_records.moc"
