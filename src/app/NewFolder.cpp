/*
 * Creates one new folder under a given parent. It first checks the name, asks the user, and makes
 * sure the folder is new, then confirms it exists afterwards. Each failure is reported through
 * fail as a warning.
 */
#include "app/NewFolder.h"

#include "core/Messages.h"
#include "store/FileChecks.h"

#include <QDir>

QString NewFolder::create(const QString& parent, const QString& name) {
    if (name.trimmed().isEmpty()) {
        fail(QStringLiteral("Először adja meg a könyvtár nevét!"));
        return {};
    }
    if (!messages_.askYesNo(QStringLiteral("Biztos, hogy létrehozzam a könyvtárat?"),
                            QStringLiteral("Könyvtár létrehozása")))
        return {};
    // The parent and name are simply joined, so the parent must end with a separator: "C:/data/" +
    // "new" gives "C:/data/new".
    const QString folder = parent.trimmed() + name.trimmed();
    const QString shown = QDir::toNativeSeparators(folder);
    if (folderExists(folder)) {
        fail(QStringLiteral("A(z) %1 könyvtár már létezik!").arg(shown));
        return {};
    }
    if (!QDir().mkdir(folder)) {
        fail(QStringLiteral(
            "A könyvtár létrehozása nem sikerült! Vagy a jogosultság, vagy a könyvtárnév nem "
            "megfelelő!"));
        return {};
    }
    if (!folderExists(folder)) {
        fail(QStringLiteral("A(z) %1 könyvtár létrehozása nem sikerült!").arg(shown));
        return {};
    }
    return folder;
}

void NewFolder::fail(const QString& text) {
    messages_.error(text, Messages::warningTitle());
}
