#pragma once

#include <QDate>
#include <QString>

// Every file and folder path of the program, each spelled one way only: on a
// case-sensitive file system "KMT/Backup" and "KMT/BACKUP" would be two
// folders. Paths use "/" inside the program; messages show them natively.
class ProgramPaths {
  public:
    explicit ProgramPaths(const QString& programFolder);

    const QString& programFolder() const { return programFolder_; }

    QString helpFile() const { return under(QStringLiteral("TALAMON.hlp")); }
    QString errorLogFile() const { return under(QStringLiteral("Error.err")); }
    QString kmtFolder() const { return under(QStringLiteral("KMT")); }
    QString reportFolder() const { return under(QStringLiteral("Report")); }
    QString backupFolder() const { return under(QStringLiteral("KMT/Backup")); }
    QString blankFolder() const { return under(QStringLiteral("Blank")); }
    QString feteorDb() const { return under(QStringLiteral("KMT/Feteor.mdb")); }
    QString cegbejDb() const { return under(QStringLiteral("KMT/Cegbej.mdb")); }
    QString varosDb() const { return under(QStringLiteral("KMT/Varos.mdb")); }
    QString kmtDb() const { return under(QStringLiteral("KMT/KMT.mdb")); }
    QString cegbejPDb() const { return under(QStringLiteral("KMT/Cegbej_P.mdb")); }
    QString networkFolder() const { return under(QStringLiteral("NETWORK")); }
    QString networkIni() const { return under(QStringLiteral("NETWORK/CEGNET.INI")); }
    QString sourceDataFolder() const { return under(QStringLiteral("NETWORK/KMTCEGDB")); }
    QString sourceLapokDb() const { return under(QStringLiteral("NETWORK/KMTCEGDB/LAPOK.MDB")); }
    QString sourceBlokkodDb() const {
        return under(QStringLiteral("NETWORK/KMTCEGDB/BLOKKOD.MDB"));
    }
    QString localFolder() const { return under(QStringLiteral("Local")); }
    QString lapokOldDb() const { return under(QStringLiteral("Local/LapokOld.Mdb")); }
    QString blokOldDb() const { return under(QStringLiteral("Local/BlokOld.Mdb")); }
    QString exportRoot() const { return under(QStringLiteral("Export")); }
    // The export folder offered on a given day: Export/yyyy.mm.dd.
    QString exportFolder(const QDate& day) const;
    QString htmlFolder() const { return under(QStringLiteral("Html")); }
    // The stop mark of automatic update checks, and the banner picture of the main window.
    QString downloadStopMark() const { return under(QStringLiteral("Html/downstop.txt")); }
    QString bannerPicture() const { return under(QStringLiteral("Html/kelobanner.gif")); }
    QString upgrinfoFolder() const { return under(QStringLiteral("Upgrinfo")); }
    // The program update: the information file fetched from the server, the
    // copy of the one last installed, the archive and the setup program in it.
    QString updateInfoFile() const { return under(QStringLiteral("Upgrinfo/upgrinfo.txt")); }
    QString upgradeFolder() const { return under(QStringLiteral("upgrade")); }
    QString installedUpdateInfo() const { return under(QStringLiteral("upgrade/upgrinfo.txt")); }
    QString updateArchive() const { return under(QStringLiteral("upgrade/upgrade.arj")); }
    QString setupProgram() const;
    // The banner archive and the banner page unpacked from it.
    QString bannerArchive() const { return under(QStringLiteral("Html/kelobanners.arj")); }
    QString bannerPage() const { return under(QStringLiteral("Html/kelobanners.htm")); }
    // The maker's public key that every downloaded archive must be signed for.
    QString releasePublicKey() const { return under(QStringLiteral("orvenyes-release.pem")); }
    QString imgFolder() const { return under(QStringLiteral("IMG")); }
    QString helpFolder() const { return under(QStringLiteral("help")); }
    // The user manual as a Word document, and the same as PDF.
    QString manualDocument() const { return under(QStringLiteral("help/kezelesi.doc")); }
    QString manualPdf() const { return under(QStringLiteral("help/kezelesi.pdf")); }
    QString tipsIni() const { return under(QStringLiteral("Tipp.INI")); }
    QString backgroundPicture() const { return under(QStringLiteral("IMG/hatter.jpg")); }
    QString reportFile(const QString& sheetType) const;
    QString anykLauncher() const;

    // A template in Blank/ and the live file in KMT/ of the same name.
    QString blankTemplate(const QString& fileName) const;
    QString liveProgramFile(const QString& fileName) const;
    // The four program-folder files that have templates, in start-up order.
    static QStringList templateNames();

    // The login's safety copy of a damaged data file: KMT/Backup/<name>_.mdb.
    QString safetyCopy(const QString& name) const;
    // The copies compaction makes of a shared file with its short name N: the
    // backup copy KMT/Backup/N.Bak and the working copy N.Bak in the program folder.
    QString compactBackupCopy(const QString& shortName) const;
    QString compactWorkingCopy(const QString& shortName) const;
    // What a restore replaced, kept until the next restore: KMT/Backup/N_elozo.mdb.
    QString restoreSafetyCopy(const QString& shortName) const;

    // The data set fixed at login, and the two shared files in it. A data set
    // is a folder, or a register on a database server named by its address
    // ("postgresql://host:5432/db?sslmode=verify-full"); the shared files of
    // a server are that address with the file's name after it, which only the
    // store opens. Nothing that makes, copies or locks files may be given the
    // paths of a server: it asks isServer() first.
    void setDataFolder(const QString& folder) { dataFolder_ = folder; }
    const QString& dataFolder() const { return dataFolder_; }
    bool isServer() const { return IsServerAddress(dataFolder_); }
    QString lapokDb() const;
    QString blokkodDb() const;
    // The same two files in a folder not yet fixed, as the first run fills it.
    static QString lapokDbIn(const QString& folder);
    static QString blokkodDbIn(const QString& folder);
    // Whether a data set, or a data file in one, is on a database server.
    static bool IsServerAddress(const QString& dataSet);

  private:
    QString under(const QString& relative) const { return programFolder_ + u'/' + relative; }
    QString programFolder_;
    QString dataFolder_;
};
