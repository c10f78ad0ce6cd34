#pragma once

#include <QString>
#include <stdexcept>

// The one error type of the data engine: every failed engine call throws it, and
// the operation that made the call rolls back, closes and reports in its own words.
class DbError : public std::runtime_error {
  public:
    explicit DbError(const QString& message, const QString& sqlState = QString())
        : std::runtime_error(message.toStdString()), text_(message), sqlState_(sqlState) {}
    const QString& text() const { return text_; }
    // The five-character SQLSTATE a database server gave with the failure (40001
    // for a serialization failure, 40P01 for a deadlock), so that a transaction
    // can be repeated; empty for the embedded engine and for failures of the program's own.
    const QString& sqlState() const { return sqlState_; }

  private:
    QString text_;
    QString sqlState_;
};

// The SQLSTATE a database server's failure carries in its words ("… [SQLSTATE
// 57P01] …", as ServerConnection writes them), empty for the embedded engine.
inline QString SqlStateIn(const QString& reason) {
    const QLatin1String mark("[SQLSTATE ");
    const qsizetype at = reason.lastIndexOf(mark);
    if (at < 0 || reason.size() < at + mark.size() + 6) return {};
    const QString state = reason.mid(at + mark.size(), 5);
    if (reason.at(at + mark.size() + 5) != u']') return {};
    for (const QChar c : state)
        if (!(c.isDigit() || (c >= u'A' && c <= u'Z'))) return {};
    return state;
}

// What the user can make of a database server's failure, by its SQLSTATE.
inline QString ServerFailureAdvice(const QString& sqlState) {
    if (sqlState == QLatin1String("28P01") || sqlState == QLatin1String("28000"))
        return QStringLiteral(
            "Az adatbázis-kiszolgáló nem engedte be a programot: a felhasználó neve vagy "
            "jelszava nem megfelelő. Ellenőrizze a jelszót (vagy a jelszófájlt), vagy kérje "
            "a rendszergazda segítségét.");
    if (sqlState.startsWith(QLatin1String("08")))
        return QStringLiteral(
            "Az adatbázis-kiszolgáló nem érhető el, vagy megszakadt vele a kapcsolat. "
            "Ellenőrizze a hálózati kapcsolatot és a kiszolgáló címét, kérdezze meg a "
            "rendszergazdát, fut-e a kiszolgáló, majd próbálja újra. A félbemaradt "
            "műveletből semmi sem tárolódott.");
    if (sqlState == QLatin1String("57P01") || sqlState == QLatin1String("57P02") ||
        sqlState == QLatin1String("57P03"))
        return QStringLiteral(
            "Az adatbázis-kiszolgáló a művelet közben leállt vagy újraindul. A félbemaradt "
            "műveletből semmi sem tárolódott. Várjon néhány percet, majd próbálja újra; ha "
            "a hiba megmarad, szóljon a rendszergazdának.");
    if (sqlState == QLatin1String("55P03"))
        return QStringLiteral(
            "Egy másik munkaállomás éppen ugyanazokon az adatokon dolgozik. Várja meg, "
            "amíg befejezi, majd próbálja újra.");
    if (sqlState == QLatin1String("40001") || sqlState == QLatin1String("40P01"))
        return QStringLiteral(
            "A művelet többszöri próbálkozásra is ütközött egy másik munkaállomás "
            "egyidejű munkájával, ezért a kiszolgáló visszavonta; semmi sem tárolódott. "
            "Próbálja újra.");
    if (sqlState == QLatin1String("53100"))
        return QStringLiteral(
            "Az adatbázis-kiszolgáló lemeze megtelt, ezért semmi sem tárolódott. Szóljon a "
            "rendszergazdának, hogy szabadítson fel helyet, majd próbálja újra.");
    if (sqlState == QLatin1String("42501"))
        return QStringLiteral(
            "A program felhasználójának nincs joga ehhez a művelethez az "
            "adatbázis-kiszolgálón. Kérje a rendszergazdát, hogy adja meg a jogot.");
    return {};
}

// What the user can make of an engine failure, in Hungarian: what happened and
// what to do, for the failures a clerk meets; empty for the others.
inline QString EngineFailureAdvice(const QString& reason) {
    const QString sqlState = SqlStateIn(reason);
    if (!sqlState.isEmpty()) return ServerFailureAdvice(sqlState);
    const auto says = [&reason](const char* words) {
        return reason.contains(QString::fromUtf8(words), Qt::CaseInsensitive);
    };
    if (says("database is locked") || says("database table is locked") ||
        says("kizárólagosan használja"))
        return QStringLiteral(
            "Egy másik munkaállomás éppen használja az adatfájlt. Várja meg, "
            "amíg befejezi a munkát, vagy kérje meg, hogy lépjen ki a "
            "programból, majd próbálja újra.");
    if (says("database or disk is full") || says("disk I/O error"))
        return QStringLiteral(
            "Az adatfájl írása nem sikerült: a lemez megtelt, vagy a hálózati "
            "meghajtó nem elérhető. Szabadítson fel helyet, ellenőrizze a "
            "kapcsolatot, majd próbálja újra.");
    if (says("readonly database") || says("read-only"))
        return QStringLiteral(
            "Az adatfájl csak olvasható. Kérjen írási jogot a "
            "rendszergazdától.");
    if (says("file is not a database") || says("malformed"))
        return QStringLiteral(
            "Az adatfájl sérült. Futtassa a Szervíz menü Javítás pontját, "
            "vagy töltse vissza a legutóbbi mentést.");
    if (says("unable to open database"))
        return QStringLiteral(
            "Az adatfájl nem nyitható meg: nem elérhető, vagy nincs hozzá "
            "jogosultsága.");
    return {};
}

// The engine's own words alone, as the last line of a message that says what
// to do in its own words.
inline QString EngineWordsLine(const QString& reason) {
    if (reason.isEmpty()) return {};
    return QStringLiteral("\nAz adatbázis-kezelő válasza: ") + reason;
}

// The engine's reason, as the last lines of a message about a data file that
// could not be used: what to do, when that is known, then the engine's own
// words; nothing when there is no reason.
inline QString EngineReasonLine(const QString& reason) {
    if (reason.isEmpty()) return {};
    const QString advice = EngineFailureAdvice(reason);
    return (advice.isEmpty() ? QString() : u'\n' + advice) + EngineWordsLine(reason);
}
