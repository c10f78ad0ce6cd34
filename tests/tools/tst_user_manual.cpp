// The user manual the build puts into the program folder: the Word document
// and its PDF twin exist, real readers (unrtf, pdftotext) read them, and both
// hold every chapter and picture of the manual's source.
#include "common/TestProgramFolder.h"
#include "core/ProgramPaths.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocument>
#include <QtTest>

namespace {

QString manualSource() {
    return QStringLiteral(ORVENYES_SOURCE_DIR "/docs/manual/kezelesi.md");
}

QStringList sourceLines(const QString& prefix) {
    QFile file(manualSource());
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList found;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
        if (line.startsWith(prefix)) found << line.mid(prefix.size()).trimmed();
    return found;
}

// The text a reader program makes of a file; empty when it failed.
QString readerText(const QString& program, const QStringList& arguments) {
    QProcess reader;
    reader.start(program, arguments);
    if (!reader.waitForFinished(120000) || reader.exitStatus() != QProcess::NormalExit ||
        reader.exitCode() != 0)
        return {};
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// Readers break lines and pages where they like: compare words only.
QString words(QString text) {
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return text.replace(space, QStringLiteral(" "));
}

// unrtf knows the letters of Latin-1 only and drops the others (ő, ű, „, ”):
// what a text looks like after passing through it.
QString latin1Only(const QString& text) {
    QString kept;
    for (const QChar c : text)
        if (c.unicode() < 0x100) kept += c;
    return words(kept);
}

}  // namespace

class UserManualTest : public QObject {
    Q_OBJECT

  private:
    ProgramPaths paths_{TestProgramFolder::builtProgramFolder()};
    QStringList chapters_ = sourceLines(QStringLiteral("# "));

  private slots:
    void initTestCase() {
        // The chapters a clerk needs, whatever else the manual grows.
        const QStringList required{"Telepítés",
                                   "Az első belépés",
                                   "Közös adatbázis",
                                   "A nyilvántartás",
                                   "Az irányított folyamatok",
                                   "TEÁOR tételek rögzítése",
                                   "fordítókulcs",
                                   "Nyomtatás, PDF",
                                   "NAV-XML és ÁNYK",
                                   "Mentés és visszatöltés",
                                   "A rendszergazda funkciói",
                                   "Hibaüzenetek"};
        const QString all = chapters_.join(u'|');
        for (const QString& topic : required) QVERIFY2(all.contains(topic), qPrintable(topic));
    }

    void bothFilesAreInTheHelpFolder() {
        QVERIFY(QFileInfo(paths_.manualDocument()).size() > 0);
        QVERIFY(QFileInfo(paths_.manualPdf()).size() > 0);
        QCOMPARE(QFileInfo(paths_.manualDocument()).absolutePath(),
                 QFileInfo(paths_.helpFolder()).absoluteFilePath());
    }

    void thePdfHoldsEveryChapter() {
        const QString text =
            words(readerText("pdftotext", {"-enc", "UTF-8", paths_.manualPdf(), "-"}));
        QVERIFY2(!text.isEmpty(), "pdftotext nem olvasta a PDF-et");
        QVERIFY(text.contains(QStringLiteral("Örvényes – Kezelési segédlet")));
        for (const QString& chapter : chapters_)
            QVERIFY2(text.contains(chapter), qPrintable(chapter));
        // The messages chapter carries the texts exactly as the program shows them.
        QVERIFY(text.contains(QStringLiteral("„Sajnos, nem találom a számológép file-t!”")));
        QVERIFY(text.contains(QStringLiteral("Helytelen jelszó...javítsa!")));
    }

    void theDocumentIsReadByAWordProcessorsReader() {
        QFile document(paths_.manualDocument());
        QVERIFY(document.open(QIODevice::ReadOnly));
        const QByteArray rtf = document.readAll();
        QVERIFY(rtf.startsWith("{\\rtf1"));
        QCOMPARE(rtf.count("\\pngblip"), sourceLines(QStringLiteral("![")).size());

        // Its HTML output names every letter it knows as an entity, which a
        // text document turns back into letters.
        const QString html = readerText("unrtf", {"--html", "--nopict", paths_.manualDocument()});
        QVERIFY2(!html.isEmpty(), "unrtf nem olvasta a dokumentumot");
        QTextDocument read;
        read.setHtml(html);
        const QString text = latin1Only(read.toPlainText());
        for (const QString& chapter : chapters_)
            QVERIFY2(text.contains(latin1Only(chapter)), qPrintable(chapter));
        QVERIFY(text.contains(QStringLiteral("Ha a program szabálytalanul állt le")));
    }
};

QTEST_MAIN(UserManualTest)
#include "tst_user_manual.moc"
