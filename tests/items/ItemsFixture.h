#pragma once

// The item tests work in company 12 of their own data folder, with its index
// table KMT_0012 and its submission 5, as the register browser leaves them when
// it opens the items editor. The fixture sits on either test base: logic tests
// of the item store take ItemsLogicTestBase, window tests ItemsTestBase.
#include "common/LogicTestBase.h"
#include "register/CompanyIndex.h"
#include "register/ItemsEditorCall.h"

template <typename Base>
class ItemsFixture : public Base {
  public:
    static constexpr int kCompany = 12;
    static constexpr int kSubmission = 5;
    // What every failed item write says after its headline, before the
    // engine's own words.
    static inline const QString kNothingStored = QStringLiteral(
        "\nAz adatfájlokban semmi sem változott, ebből a műveletből semmi sem került "
        "tárolásra.\nValószínűleg egy másik munkaállomás éppen használja az adatfájlokat "
        "(LAPOK.MDB, BLOKKOD.MDB). Kérjük, várjon egy kicsit, és próbálja újra; ha a hiba "
        "megmarad, kérje meg a többi felhasználót, hogy lépjenek ki a programból.");

    ItemsFixture() : Base(LogicTestBase::DataFolder::Own) {}

  protected:
    static QString indexTable() { return CompanyIndexTable(kCompany); }
    static ItemsEditorCall call(int dokkod = kSubmission) {
        ItemsEditorCall call;
        call.workItem = 2;
        call.cegKod = indexTable();
        call.dokKod = dokkod;
        return call;
    }

    void setUp() override {
        lastItemCode_ = 100;
        this->data().addCompany(kCompany, QStringLiteral("Minta"));
        this->data().addSubmission(kCompany, kSubmission, QStringLiteral("beadvány"));
        QVERIFY(this->data().addCompanyIndex(kCompany));
        this->context().workCegkod = kCompany;
        this->prompter().clear();
    }

    // An item written straight into VA8_9Data with its index row, as an
    // earlier store or import left it. Returns its item code.
    struct Item {
        qint64 serial = 0;
        QString code;
        QString line1;
        bool withdrawn = false;
        QString year = QStringLiteral("08");
        bool deleted = false;
        int block = 9;
        int dokkod = kSubmission;
        QString line2 = {};
        QString date = QStringLiteral("2026.01.15");
    };
    qint32 addItem(const Item& item) {
        const qint32 code = ++lastItemCode_;
        this->data().exec(
            QStringLiteral("INSERT INTO VA8_9Data (LAPTETKOD, CEGKOD, DOKKOD, TETTIPKOD, "
                           "BK9_01P1, BK9_01P2, BK9_01S01, BK9_01S06, BK9_01S02, BK9_01S03, "
                           "BK9_01S04, BK9_01S05, BK9_01T, BK9_01S401, BK9_01S402, BK9_01S403, "
                           "BK9_01S404, TOROLT) VALUES (?, ?, ?, ?, 9, ?, ?, ?, ?, ?, FALSE, "
                           "FALSE, ?, '', ?, ?, ?, ?)"),
            {code, kCompany, item.dokkod, item.block, item.serial, item.code, item.year, item.line1,
             item.line2, item.withdrawn, item.date, item.date, item.date, item.deleted});
        this->data().execIndex(
            QStringLiteral("INSERT INTO ") + indexTable() +
                QStringLiteral(" (TIPUSKOD, LAPTETKOD, LAPBKKOD, BK_P1, BK_P2, "
                               "MEZONEV, TOROLVE, TOROLT) VALUES ('VA8_9', ?, '29', "
                               "9, ?, 'BK9_01', ?, ?)"),
            {code, item.serial, item.withdrawn ? 1 : 0, item.deleted});
        this->data().setNextCode(QStringLiteral("VA8_9DATA"), code);
        return code;
    }

    qint64 serialOf(qint32 code) {
        return this->data()
            .value(QStringLiteral("SELECT BK9_01P2 FROM VA8_9Data WHERE LAPTETKOD = ?"), {code})
            .toLongLong();
    }
    qint64 indexSerialOf(qint32 code) {
        return this->data()
            .indexValue(QStringLiteral("SELECT BK_P2 FROM ") + indexTable() +
                            QStringLiteral(" WHERE LAPTETKOD = ?"),
                        {code})
            .toLongLong();
    }
    int sheetRows() {
        return this->data().count(QStringLiteral("SELECT * FROM LAPOK WHERE DOKKOD = ?"),
                                  {kSubmission});
    }

  private:
    qint32 lastItemCode_ = 100;
};

using ItemsLogicTestBase = ItemsFixture<LogicTestBase>;
