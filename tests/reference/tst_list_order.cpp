// The lists' Hungarian order, made from tables, against ICU's Hungarian
// collation: on hand-picked pairs that each show one rule, and on every name of
// the delivered place and TEÁOR lists.
#include "reference/ListCollation.h"

#include <sqlite3.h>
#include <QCollator>
#include <QLocale>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

QCollator icuHungarian() {
    QCollator collator{QLocale(QLocale::Hungarian, QLocale::Hungary)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    collator.setIgnorePunctuation(false);
    return collator;
}

int sign(int value) {
    return (value > 0) - (value < 0);
}

// The texts of one column of a delivered data file, read with plain SQLite.
QStringList columnTexts(const QString& file, const char* sql) {
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
    if (opened != SQLITE_OK) return {};
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql, -1, &statement, nullptr) != SQLITE_OK) return {};
    QStringList texts;
    while (sqlite3_step(statement) == SQLITE_ROW)
        texts << QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return texts;
}

}  // namespace

class ListOrderTest : public QObject {
    Q_OBJECT

  private slots:
    void pairsSortAsTheAlphabetHasThem_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("order");
        const struct {
            const char* first;
            const char* second;
            int order;
        } pairs[] = {
            {"Ábrahámhegy", "Baja", -1},   // accented letters are not put last
            {"Czakó", "Cserkeszőlő", -1},  // cs is a letter after c
            {"Cún", "Csákvár", -1},
            {"Dzurák", "Dzsida", -1},  // dzs after dz
            {"Dunaújváros", "Dzurák", -1},
            {"Ózd", "Örs", -1},  // ö is a letter after o
            {"Őr", "Örs", -1},   // ő is ö with an accent
            {"Tab", "Táb", -1},  // accents count only between equal letters
            {"Táb", "Tac", -1},
            {"Üllő", "Uzsa", 1},
            {"kaszinó", "kassza", -1},  // ssz is sz written long
            {"Meggyes", "Megyer", 1},   // ggy is gy written long
            {"Nagy", "Nagyatád", -1},
            {"Budapest 9. ker.", "Budapest 10. ker.", -1},  // numbers by value
            {"Budapest 02. ker.", "Budapest 2. ker.", 0},
            {"baja", "BAJA", 0},                // case never counts
            {"Kis-Balaton", "Kisbalaton", -1},  // punctuation before letters
            {"8. osztály", "Alsó", -1},         // numbers before letters
            {"Zsámbék", "Zsombó", -1},
            {"Zalaegerszeg", "Zsámbék", -1},
        };
        for (const auto& pair : pairs)
            QTest::newRow(pair.first)
                << QString::fromUtf8(pair.first) << QString::fromUtf8(pair.second) << pair.order;
    }

    void pairsSortAsTheAlphabetHasThem() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, order);
        QCOMPARE(sign(CompareListTexts(first, second)), order);
        QCOMPARE(sign(CompareListTexts(second, first)), -order);
        QCOMPARE(sign(icuHungarian().compare(first, second)), order);
    }

    // Sorted by the keys, every two neighbours must compare the same way in ICU:
    // then the whole list is in ICU's order.
    void deliveredListsSortAsIcuSortsThem_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("helységek") << "SELECT HELYSEGEK FROM IRSZAM";
        QTest::newRow("TEÁOR 08") << "SELECT Magyarázat FROM TEAOR WHERE Magyarázat IS NOT NULL";
        QTest::newRow("TEÁOR 03") << "SELECT Magyarázat FROM OLDTEAOR WHERE Magyarázat IS NOT NULL";
        QTest::newRow("TEÁOR 08 kódok") << "SELECT KOD FROM TEAOR";
    }

    void deliveredListsSortAsIcuSortsThem() {
        QFETCH(QString, sql);
        QStringList texts =
            columnTexts(QStringLiteral(ORVENYES_PROGRAM_FOLDER "/KMT/Feteor.mdb"), sql.toUtf8());
        QVERIFY2(texts.size() > 500, "a delivered list is missing");
        std::vector<std::pair<QByteArray, QString>> keyed;
        for (const QString& text : texts) keyed.emplace_back(ListSortKey(text), text);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        const QCollator icu = icuHungarian();
        QStringList disagreements;
        for (std::size_t i = 1; i < keyed.size(); ++i) {
            const int ours = sign(keyed[i - 1].first.compare(keyed[i].first));
            const int theirs = sign(icu.compare(keyed[i - 1].second, keyed[i].second));
            if (ours != theirs)
                disagreements << QStringLiteral("%1 | %2: %3 / ICU %4")
                                     .arg(keyed[i - 1].second, keyed[i].second)
                                     .arg(ours)
                                     .arg(theirs);
        }
        QVERIFY2(disagreements.isEmpty(), qPrintable(disagreements.mid(0, 20).join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(ListOrderTest)
#include "tst_list_order.moc"
