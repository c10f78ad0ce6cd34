/*
 * Base fixture for the printing tests, built on TestBase with its own data folder. setUp() resets
 * the item counter, stores the entry codes in the context and adds one company row and one
 * submission row, both keyed by kCegkod and kDokkod. The tests then call addItems() to insert item
 * rows under that submission, and may add a page row for another run or a print-list row. Every
 * row uses the same company and submission keys, so the dialog under test finds them together.
 */
#pragma once

// The printing tests' register: in the test's own data folder, a company, its
// submission and TEÁOR items written straight into LAPOK.MDB, and the entry
// codes of a program run.

#include "common/TestBase.h"
#include "store/Database.h"
#include "store/OpenDataFile.h"

// One item row as addItems() binds it; the defaults describe a live item of type 9 that is neither
// main, withdrawn nor deleted.
struct TestItem {
    int serial = 0;
    QString code = QStringLiteral("6201");
    QString line1;
    QString line2;
    // main, publicBenefit and withdrawn are bound, in that order, to BK9_01S04, BK9_01S05 and
    // BK9_01T.
    bool main = false;
    bool withdrawn = false;
    bool publicBenefit = false;
    QString permit;
    QString date = QStringLiteral("2026.11.30");
    bool deleted = false;
    // Stored in TETTIPKOD.
    int type = 9;
};

class PrintTestBase : public TestBase {
  public:
    // setUp() copies both entry codes into the context; the dialog tests expect each print to
    // carry kEntryCode as its key.
    static constexpr int kEntryCode = 17;
    static constexpr int kPreviousEntryCode = 16;
    // Shared by addRegister(), addItems(), addForeignPage() and putInPrintList(), so every row
    // refers to the same company and submission.
    static constexpr int kCegkod = 3;
    static constexpr int kDokkod = 41;

    // Both names contain many accented Hungarian letters, so an output that loses its encoding no
    // longer contains them and the text checks fail.
    static QString companyName() { return QStringLiteral("Árvíztűrő Tükörfúrógép Kft."); }
    static QString taxNumber() { return QStringLiteral("12345676-2-41"); }
    static QString submissionName() { return QStringLiteral("Változásbejegyzés őszi"); }

    PrintTestBase() : TestBase(DataFolder::Own) {}

    // Items with the sequence numbers 1..count, stored in reverse order, each
    // with its own description full of Hungarian letters.
    static QList<TestItem> numbered(int count) {
        QList<TestItem> items;
        // Counting down means the rows go in out of order, so a reader that relies on insertion
        // order instead of the serial gives the wrong sequence; for example, numbered(3) yields
        // serials 3, 2, 1 with codes 6203, 6202, 6201.
        for (int i = count; i >= 1; --i) {
            TestItem item;
            item.serial = i;
            // Pads to four digits with zeros; for i from 1 to 3799 the result is simply 6200 + i.
            item.code = QStringLiteral("%1").arg(6200 + i, 4, 10, QLatin1Char('0'));
            item.line1 = description(i);
            item.line2 = QStringLiteral("folytatás %1: űrlapőrző").arg(i);
            items << item;
        }
        return items;
    }

    static QString description(int i) {
        static const QStringList words = {QStringLiteral("Számítógépes programozás"),
                                          QStringLiteral("Őrző-védő tevékenység"),
                                          QStringLiteral("Épületgépészeti szerelés"),
                                          QStringLiteral("Üzletviteli tanácsadás"),
                                          QStringLiteral("Műszaki vizsgálat, elemzés"),
                                          QStringLiteral("Fűtőanyag-kiskereskedelem")};
        // The word list repeats every six items: description(7) takes index (7-1) % 6 = 0 and
        // gives "7. Számítógépes programozás". i must be at least 1, or the index becomes
        // negative.
        return QStringLiteral("%1. %2").arg(i).arg(words.at((i - 1) % words.size()));
    }

  protected:
    void setUp() override {
        // Reset for each test, so LAPTETKOD values start at 1 every time.
        nextItemCode_ = 1;
        context().entryCode = kEntryCode;
        context().previousEntryCode = kPreviousEntryCode;
        // Entry codes are stored in the context first, then the company and submission rows are
        // written.
        addRegister();
    }

    void addItems(const QList<TestItem>& items, int dokkod = kDokkod) {
        Database db = data().lapok();
        // All rows go in one transaction that is committed only after the loop.
        Transaction transaction(db);
        // Bindings in order: LAPTETKOD, CEGKOD, DOKKOD, TETTIPKOD, then serial to BK9_01P2, code
        // to BK9_01S01, line1 and line2 to BK9_01S02 and BK9_01S03, the three flags, permit to
        // BK9_01S401, date to BK9_01S404 and deleted to TOROLT.
        for (const TestItem& item : items)
            db.execute(
                QStringLiteral("INSERT INTO VA8_9Data (LAPTETKOD, CEGKOD, DOKKOD, TETTIPKOD, "
                               "BK9_01P1, BK9_01P2, BK9_01S01, BK9_01S06, BK9_01S02, BK9_01S03, "
                               "BK9_01S04, BK9_01S05, BK9_01T, BK9_01S401, BK9_01S402, "
                               "BK9_01S403, BK9_01S404, TOROLT) "
                               "VALUES (?, ?, ?, ?, 9, ?, ?, '08', ?, ?, ?, ?, ?, ?, "
                               "'2026.11.30', '2026.11.30', ?, ?)"),
                {nextItemCode_++, kCegkod, dokkod, item.type, item.serial, item.code, item.line1,
                 item.line2, item.main, item.publicBenefit, item.withdrawn, item.permit, item.date,
                 item.deleted});
        transaction.commit();
    }

    // A page row of another program run, which nothing here may touch.
    void addForeignPage(int belepkod, int page, const QString& text) {
        // belepkod is chosen by the caller; the row shares the company and submission keys, so
        // only BELEPKOD sets it apart from the current run's pages.
        data().exec(
            QStringLiteral("INSERT INTO VA8_9 (BELEPKOD, LapTetKod, CEGKOD, DOKKOD, TOROLT, "
                           "BK9_01P1, BK9_01P2, BK9_01S02) VALUES (?, ?, ?, ?, 0, 9, 1, ?)"),
            {belepkod, page, kCegkod, kDokkod, text});
    }

    void putInPrintList(int dokkod = kDokkod) {
        Database db = openDataFile(context(), context().paths().cegbejDb());
        // Clears the whole print list first, so afterwards it holds exactly one VA8_9 entry for
        // the given submission.
        db.execute(QStringLiteral("DELETE FROM PRINTFORM;"));
        db.execute(QStringLiteral("INSERT INTO PRINTFORM (LAPTIPKOD, LapTetKod, DOKKOD) "
                                  "VALUES ('VA8_9', 1, ?)"),
                   {dokkod});
    }

  private:
    // The company and the submission the items belong to.
    void addRegister() {
        Database db = data().lapok();
        // CEGNEV gets the short name, CEGJEGYZEKSZAM the register number, ADOSZAM taxNumber() and
        // CNEV1 the full companyName(); the court name and the other name lines stay empty.
        db.execute(QStringLiteral("INSERT INTO CEGEK (CEGKOD, CEGNEV, CEGJEGYZEKSZAM, ADOSZAM, "
                                  "BIROSAGNEV, TOROLT, CNEV1, CNEV2, CNEV3) "
                                  "VALUES (?, ?, ?, ?, '', False, ?, '', '')"),
                   {kCegkod, QStringLiteral("Árvíztűrő"), QStringLiteral("01-09-765432"),
                    taxNumber(), companyName()});
        // The submission row is saved under submissionName() with its own date, signer and place,
        // all of them not deleted.
        db.execute(QStringLiteral("INSERT INTO DOKUMENTUM (CEGKOD, DOKKOD, DOKNEV, DOKDATUM, "
                                  "ALAIRO, HELYSEG, TOROLT) VALUES (?, ?, ?, ?, ?, ?, False)"),
                   {kCegkod, kDokkod, submissionName(), QStringLiteral("2026.12.01"),
                    QStringLiteral("Kovács Éva"), QStringLiteral("Győr")});
    }

    // Next LAPTETKOD that addItems() will hand out.
    int nextItemCode_ = 1;
};
