/*
 * Drives one export of the form to an XML file. It refuses unusable targets, counts the
 * submission's item rows and writes the fixed prologue. XmlFields then writes the fields, after
 * which the document is closed and committed. context.lastExported names the last piece written,
 * so each failure message can show how far the export got, and the progress listener hears of each
 * piece.
 */
#include "export/XmlExport.h"

#include "core/AppContext.h"
#include "export/ExportTarget.h"
#include "export/XmlDocument.h"
#include "export/XmlExportProgress.h"
#include "export/XmlFields.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/OpenDataFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// ÁNYK reads the form-exchange format of this namespace.
const QString kNamespace = QStringLiteral("http://www.apeh.hu/abev/nyomtatvanyok/2005/01");
// The same in every file: ÁNYK wants the element, not a digest of the content.
const QString kHash = QStringLiteral("5d41c0a7e93b28f61d4a0c9e7b3f82a6e15d9c04");

QString prologue() {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><nyomtatvanyok xmlns=\"") +
           kNamespace + QStringLiteral("\"><abev><hibakszama>0</hibakszama><hash>") + kHash +
           QStringLiteral("</hash><programverzio>v.2.49.0</programverzio></abev><nyomtatvany>");
}

QString failureText(const QString& shownPath, const QString& lastExported) {
    QString text = QStringLiteral("A(z) %1 export fájl létrehozása nem sikerült!").arg(shownPath);
    if (!lastExported.isEmpty())
        text += QStringLiteral("\n\nAz utoljára exportált érték:\n") + lastExported;
    return text;
}

}  // namespace

QString XmlExportPath(const QString& folder, const QString& fileName) {
    // Trailing separators are trimmed so exactly one sits between folder and name: "C:\Export\"
    // with "a.xml" gives "C:/Export/a.xml".
    QString base = QDir::fromNativeSeparators(folder);
    while (base.size() > 1 && base.endsWith(u'/')) base.chop(1);
    return base + u'/' + fileName;
}

bool XmlExport(AppContext& context, const QString& folder, const QString& fileName, int dokkod,
               XmlExportProgress* progress) {
    // Cleared first, so a failure before anything is written shows no value left from an earlier
    // export.
    context.lastExported.clear();
    const QString path = XmlExportPath(folder, fileName);
    const QString shownPath = QDir::toNativeSeparators(path);
    Messages& messages = context.messages();

    // The caller has asked before overwriting; the old file is replaced only by
    // a complete new one, so a failed export leaves it as it was.
    const QString refusal = ExportTargetRefusal(path);
    if (!refusal.isEmpty()) {
        messages.error(refusal, Messages::warningTitle());
        return false;
    }

    // Nothing replaces the target until commit succeeds; every early return leaves the document
    // uncommitted.
    XmlDocument document(path);
    try {
        Database db = openDataFile(context, context.paths().lapokDb());
        const int items = XmlItemCount(db, dokkod);
        // A submission with no item rows is refused before any byte reaches the file.
        if (items == 0) {
            messages.error(QStringLiteral("Nincs exportálható adat!"), Messages::warningTitle());
            return false;
        }
        if (!XmlWriteText(document, prologue())) {
            messages.error(QStringLiteral("A(z) %1 fájl nem írható!").arg(shownPath),
                           Messages::warningTitle());
            return false;
        }
        context.lastExported = QStringLiteral("[XML fejléc: <nyomtatvany>]");
        if (progress) progress->exported(context.lastExported, 0, items);
        // Any false in this chain falls through to the general failure message below.
        if (XmlFields(context, db, dokkod, items, document, progress) &&
            XmlWriteText(document, QStringLiteral("</nyomtatvany></nyomtatvanyok>")) &&
            document.commit())
            return true;
    } catch (const DbError& e) {
        // Database errors add the engine's reason to the message.
        messages.error(failureText(shownPath, context.lastExported) + EngineReasonLine(e.text()),
                       Messages::warningTitle());
        return false;
    } catch (const std::exception&) {
        // Reported below like every other failure after the start.
    }
    messages.error(failureText(shownPath, context.lastExported), Messages::warningTitle());
    return false;
}
