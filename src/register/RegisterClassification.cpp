/*
 * Reads and writes the register's TEÁOR classification, kept as one row (NEV = "TEAOR") of a
 * settings table in the lapok database, and drives the administrator's switch between TEÁOR'08 and
 * TEÁOR'25. ReadFrom works on an already open database and lets DbError through. Read and Switch
 * open the data file themselves under a busy indicator and turn a DbError into a shown message
 * plus an empty or false result. AskAndSwitch chains them: a fresh read, a question built by
 * SwitchQuestion, the switch, then a confirmation.
 */
#include "register/RegisterClassification.h"

#include "core/AppContext.h"
#include "core/BusyIndicator.h"
#include "core/Messages.h"
#include "core/ProgramPaths.h"
#include "store/OpenDataFile.h"
#include "store/Query.h"

namespace {

// The register's own settings: one row per setting, so that a later one
// needs no new table in files already out there.
const QString kSettingsTable = QStringLiteral("BEALLITASOK");
// The NEV key of the classification's row in the settings table.
const QString kClassificationSetting = QStringLiteral("TEAOR");

// Title of every message box shown here.
const QString kTitle = QStringLiteral("TEÁOR-változat");

}  // namespace

namespace RegisterClassification {

TeaorClassification ReadFrom(Database& lapok) {
    // A missing table, a missing row and an unknown short name all give TEÁOR'08, so a register
    // that predates the setting keeps working in TEÁOR'08.
    if (!lapok.hasTable(kSettingsTable)) return TeaorClassification::Teaor08;
    Query setting(lapok, QStringLiteral("SELECT ERTEK FROM %1 WHERE NEV = ?;").arg(kSettingsTable),
                  {kClassificationSetting});
    if (!setting.next()) return TeaorClassification::Teaor08;
    // Trimmed, so a value padded with spaces still matches its short name.
    return TeaorClassifications::FromShortName(setting.text(0).trimmed())
        .value_or(TeaorClassification::Teaor08);
}

std::optional<TeaorClassification> Read(AppContext& context) {
    try {
        const BusyScope busy(context.busyIndicator());
        Database lapok = openDataFile(context, context.paths().lapokDb());
        return ReadFrom(lapok);
    } catch (const DbError& error) {
        Messages(context.prompter())
            .error(QStringLiteral("A nyilvántartás TEÁOR-változata nem olvasható.") +
                       EngineReasonLine(error.text()),
                   kTitle);
        // An empty result tells the caller to stop; the failure has already been shown.
        return std::nullopt;
    }
}

bool Switch(AppContext& context, TeaorClassification to) {
    try {
        const BusyScope busy(context.busyIndicator());
        Database lapok = openDataFile(context, context.paths().lapokDb());
        // The table creation, delete and insert run inside the transaction. A DbError thrown by
        // any of them skips commit().
        Transaction transaction(lapok);
        // The table is created on the first switch of a register made before it existed.
        if (!lapok.hasTable(kSettingsTable))
            lapok.execute(
                QStringLiteral(
                    "CREATE TABLE %1 (NEV TEXT (50) NOT NULL PRIMARY KEY, ERTEK TEXT (50));")
                    .arg(kSettingsTable));
        // Delete-then-insert replaces the row. Because NEV is the primary key, an insert alone
        // would fail on a second switch.
        lapok.execute(QStringLiteral("DELETE FROM %1 WHERE NEV = ?;").arg(kSettingsTable),
                      {kClassificationSetting});
        lapok.execute(
            QStringLiteral("INSERT INTO %1 (NEV, ERTEK) VALUES (?, ?);").arg(kSettingsTable),
            {kClassificationSetting, TeaorClassifications::ShortName(to)});
        transaction.commit();
        return true;
    } catch (const DbError& error) {
        Messages(context.prompter())
            .error(QStringLiteral("A nyilvántartás nem állt át %1 szerinti munkára; "
                                  "minden marad a régiben.")
                           .arg(TeaorClassifications::DisplayName(to)) +
                       EngineReasonLine(error.text()),
                   kTitle);
        // On false, AskAndSwitch shows no confirmation.
        return false;
    }
}

QString SwitchQuestion(TeaorClassification from, TeaorClassification to) {
    const QString fromName = TeaorClassifications::DisplayName(from);
    const QString toName = TeaorClassifications::DisplayName(to);
    // arg with three strings fills every %2 with the same target name.
    QString text =
        QStringLiteral(
            "A nyilvántartás eddig %1 szerint dolgozott. Átállítás után minden munkaállomáson "
            "%2 szerint dolgozik:\n"
            "- a TEÁOR választólista, a törzslista, a szókereső és a beolvasások a %2 "
            "jegyzéket kínálják,\n"
            "- a tételszerkesztő a %2 jegyzékben ellenőrzi a kódokat, az új tételek éve '%3 "
            "lesz, és a nyomtatott lapokon is ez áll.\n\n"
            "A már tárolt tételek nem változnak: kódjuk és évük marad, az XML-ben és a "
            "nyomtatásban is úgy jelennek meg, ahogy eddig.")
            .arg(fromName, toName, TeaorClassifications::ShortName(to));
    // The note about the regrouping button is added only when switching to TEÁOR'25.
    if (to == TeaorClassification::Teaor25)
        text += QStringLiteral(
            " A cégek TEÁOR'08 tevékenységeit a tételszerkesztő „Átsorolás TEÁOR'25-re” "
            "gombjával lehet átsorolni.");
    text += QStringLiteral("\n\nÁtállítja a nyilvántartást %1 szerinti munkára?").arg(toName);
    return text;
}

void AskAndSwitch(AppContext& context) {
    const std::optional<TeaorClassification> current = Read(context);
    if (!current) return;
    // TEÁOR'08 switches to TEÁOR'25; any other current value switches to TEÁOR'08.
    const TeaorClassification to = *current == TeaorClassification::Teaor08
                                       ? TeaorClassification::Teaor25
                                       : TeaorClassification::Teaor08;
    Messages messages(context.prompter());
    // No is the default answer, so pressing Enter does not switch the register.
    if (!messages.askYesNo(SwitchQuestion(*current, to), kTitle, Msg::Answer::No)) return;
    // A failed switch has been reported by Switch itself.
    if (!Switch(context, to)) return;
    messages.show(QStringLiteral("A nyilvántartás mostantól %1 szerint dolgozik. A többi "
                                 "munkaállomáson a következőként megnyitott ablak már így "
                                 "kínálja a TEÁOR számokat.")
                      .arg(TeaorClassifications::DisplayName(to)),
                  kTitle, Msg::Icon::Information);
}

}  // namespace RegisterClassification
