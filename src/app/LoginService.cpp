#include "app/LoginService.h"

#include "app/DataFileCheck.h"
#include "app/LoginScramble.h"
#include "app/PasswordHash.h"
#include "app/ServerLogin.h"
#include "core/AppContext.h"
#include "core/BusyIndicator.h"
#include "core/IniFile.h"
#include "store/DataFolderSetup.h"
#include "store/EntryCodes.h"

#include <QDir>

namespace {

const QString kNetwork = QStringLiteral("Hálózat");
const QString kLoginName = QStringLiteral("Login Name");
const QString kPassword = QStringLiteral("Password");
const QString kDataBasePath = QStringLiteral("DataBase Path");
const QString kCreateSection = QStringLiteral("CreateDatabase");
const QString kCreateKey = QStringLiteral("CreateDataBase");
const QString kNameMode = QStringLiteral("0");
const QString kTitle = Messages::warningTitle();

// Room for a password hash and a long folder path; the settings reader's usual
// 80 characters hold neither.
constexpr int kLongValue = 512;

}  // namespace

bool LoginService::load() {
    const IniFile ini(context_.paths().networkIni());
    loginName_ = UnscrambleText(ini.read(kNetwork, kLoginName, QStringLiteral(" "), kLongValue));
    storedPassword_ = ini.read(kNetwork, kPassword, QStringLiteral(" "), kLongValue);
    dataFolder_ = ini.read(kNetwork, kDataBasePath, QStringLiteral(" "), kLongValue);
    firstRunFlag_ = ini.read(kCreateSection, kCreateKey);
    checkedPassword_.clear();

    const bool hashed = PasswordHash::isHash(storedPassword_);
    const bool passwordReadable = hashed ? PasswordHash::isWellFormed(storedPassword_)
                                         : !UnscrambleText(storedPassword_).isEmpty();
    if (loginName_.isEmpty() || !passwordReadable || firstRunFlag_.isEmpty()) {
        error(QStringLiteral("Hiba a CEGNET.INI file olvasásakor!"));
        return false;
    }
    context_.loginName = loginName_;
    context_.loginPassword = hashed ? QString() : UnscrambleText(storedPassword_);
    return true;
}

QString LoginService::dataFolderText() const {
    QString folder = dataFolder_;
    if (firstRun() && folder.trimmed().isEmpty()) folder = context_.paths().localFolder();
    if (ProgramPaths::IsServerAddress(folder)) return folder;
    return QDir::toNativeSeparators(folder);
}

QString LoginService::offeredPassword() const {
    return PasswordHash::isHash(storedPassword_) ? QString() : UnscrambleText(storedPassword_);
}

bool LoginService::isServiceWord(const QString& password) const {
    return !context_.serviceWord.isEmpty() && password.trimmed() == context_.serviceWord;
}

bool LoginService::passwordMatches(const QString& password) {
    if (password.isEmpty()) return false;
    if (!PasswordHash::isHash(storedPassword_)) return password == UnscrambleText(storedPassword_);
    if (checkedPassword_.isNull() || password != checkedPassword_) {
        checkedResult_ = PasswordHash::verify(password, storedPassword_);
        checkedPassword_ = password;
    }
    return checkedResult_;
}

bool LoginService::accepts(const QString& name, const QString& password) {
    return name == loginName_ && (isServiceWord(password) || passwordMatches(password));
}

QString LoginService::fixedDataFolder(const QString& fieldText) {
    QString folder = fieldText.trimmed();
    if (ProgramPaths::IsServerAddress(folder)) return folder;
#ifdef Q_OS_WIN
    // The settings keep the folder in one spelling; Windows ignores case anyway.
    return folder.toUpper();
#else
    // Upper case would name another folder here, one that usually does not exist.
    return folder;
#endif
}

LoginService::Result LoginService::loginOk(const QString& name, const QString& password,
                                           const QString& dataFolderText, SetupProgress& progress) {
    if (name.isEmpty()) {
        error(QStringLiteral("A 'Belépő név' mező nem lehet üres!"));
        return {Outcome::Stay, Field::UserName};
    }
    if (password.isEmpty()) {
        error(QStringLiteral("A 'Jelszó' mező nem lehet üres!"));
        return {Outcome::Stay, Field::Password};
    }
    if (dataFolderText.trimmed().isEmpty()) {
        error(QStringLiteral("A 'Adatbázis elérési útvonala' mező nem lehet üres!"));
        return {Outcome::Stay, Field::DataFolder};
    }
    try {
        const bool serviceWord = isServiceWord(password);
        QString plainPassword = password;
        QString dataFolder = dataFolder_;
        if (firstRun()) {
            dataFolder = fixedDataFolder(dataFolderText);
        } else {
            if (name != loginName_) {
                error(QStringLiteral("Helytelen felhasználó név...javítsa!"));
                return {Outcome::Stay, Field::UserName};
            }
            if (serviceWord) {
                plainPassword = context_.serviceWord;
            } else if (!passwordMatches(password)) {
                error(QStringLiteral("Helytelen jelszó...javítsa!"));
                return {Outcome::Stay, Field::Password};
            }
        }

        if (!checkDataFiles(dataFolder)) return {Outcome::Stay, Field::UserName};

        // A register on a server is made by its administrator (init-server),
        // and the server keeps its own files sound: there is nothing to copy
        // or mend, only the server to reach, before anything is written.
        const bool server = ProgramPaths::IsServerAddress(dataFolder);
        if (server && !SignInToServer(context_, dataFolder, serverPasswordQuestion_))
            return {Outcome::Stay, Field::UserName};

        const BusyScope busy(context_.busyIndicator());
        if (!server && !prepareFolder(dataFolder, plainPassword, progress))
            return {Outcome::Stay, Field::UserName};
        // Before the first run's settings are written, so that a folder the
        // program cannot work in can still be exchanged for another.
        if (!dataFilesUsable(dataFolder)) return {Outcome::Stay, Field::UserName};

        if (firstRun()) {
            if (!writeFirstRunSettings(name, plainPassword, dataFolder)) {
                error(QStringLiteral("Az adatok mentése nem sikerült!"));
                return {Outcome::Stay, Field::UserName};
            }
        } else if (!serviceWord && !PasswordHash::isHash(storedPassword_)) {
            // A login kept readable from an older installation gets its hash now;
            // if the file cannot take it, the old form simply stays.
            const QString hash = PasswordHash::make(plainPassword);
            if (writeLogin(name, hash)) remember(name, plainPassword, hash);
        }

        dataFolder_ = dataFolder;
        context_.paths().setDataFolder(server ? dataFolder
                                              : QDir::fromNativeSeparators(dataFolder));
        context_.loginName = name;
        context_.loginPassword = plainPassword;

        EntryCodes entryCodes(context_);
        switch (entryCodes.run()) {
            case EntryCodes::Result::Success:
                break;
            case EntryCodes::Result::ExitCheckFailed:
                return {Outcome::EndProgram, Field::UserName};
            case EntryCodes::Result::PurgeFailed:
                return {Outcome::Stay, Field::UserName};
            case EntryCodes::Result::KmtDbUnavailable:
                // Whatever changed since the check above is named if it lasts.
                CheckDataFileUsable(context_, context_.paths().kmtDb(), DataFileOwner::ProgramCopy,
                                    Database::OpenMode::Exclusive);
                return {Outcome::Stay, Field::UserName};
        }

        context_.administrator = serviceWord;
        return {Outcome::LoggedIn, Field::UserName};
    } catch (...) {
        return {Outcome::Stay, Field::UserName};
    }
}

LoginService::StoreResult LoginService::storeLogin(const QString& name, const QString& password) {
    if (name.isEmpty()) {
        error(QStringLiteral("A 'Belépő név' mező nem lehet üres!"));
        return StoreResult::NameMissing;
    }
    if (password.isEmpty()) {
        error(QStringLiteral("A 'Password' mező nem lehet üres!"));
        return StoreResult::PasswordMissing;
    }
    const BusyScope busy(context_.busyIndicator());
    const QString hash = PasswordHash::make(password);
    if (!writeLogin(name, hash)) {
        error(QStringLiteral("Az adatok mentése nem sikerült!"));
        return StoreResult::Failed;
    }
    remember(name, password, hash);
    return StoreResult::Stored;
}

bool LoginService::prepareFolder(const QString& dataFolder, const QString& plainPassword,
                                 SetupProgress& progress) {
    // Before the first run fills it: copying into a folder that takes no
    // file would only say that the copy failed, not why.
    if (!CheckFolderWritable(context_, dataFolder, DataFileOwner::Shared)) return false;
    DataFolderSetup setup(context_, progress);
    return setup.prepareDataFolder(dataFolder, firstRunFlag_) ||
           plainPassword == context_.serviceWord;
}

bool LoginService::checkDataFiles(const QString& dataFolder) {
    const QString kmtFolder = context_.paths().kmtFolder();
    // A server has no lock file an irregular exit could leave behind: what a
    // copy held dies with its connection.
    const bool server = ProgramPaths::IsServerAddress(dataFolder);
    return (server || (CheckDataFile(context_, dataFolder, QStringLiteral("Lapok")) &&
                       CheckDataFile(context_, dataFolder, QStringLiteral("Blokkod")))) &&
           CheckDataFile(context_, kmtFolder, QStringLiteral("KMT")) &&
           CheckDataFile(context_, kmtFolder, QStringLiteral("Feteor"));
}

bool LoginService::dataFilesUsable(const QString& dataFolder) {
    // The server's parts were tried as it was reached.
    if (ProgramPaths::IsServerAddress(dataFolder))
        return CheckDataFileUsable(context_, context_.paths().kmtDb(), DataFileOwner::ProgramCopy,
                                   Database::OpenMode::Exclusive);
    // Tried as the entry-code steps open them: a fault found only there would
    // stop the login without a word or end the program with the engine's words.
    return CheckDataFileUsable(context_, ProgramPaths::lapokDbIn(dataFolder), DataFileOwner::Shared,
                               Database::OpenMode::Shared, QStringLiteral("KMTKODOK")) &&
           CheckDataFileUsable(context_, ProgramPaths::blokkodDbIn(dataFolder),
                               DataFileOwner::Shared, Database::OpenMode::Shared) &&
           CheckDataFileUsable(context_, context_.paths().kmtDb(), DataFileOwner::ProgramCopy,
                               Database::OpenMode::Exclusive);
}

bool LoginService::writeFirstRunSettings(const QString& name, const QString& password,
                                         const QString& dataFolder) {
    const IniFile ini(context_.paths().networkIni());
    const QString hash = PasswordHash::make(password);
    // The first-run flag goes last: a file that took only part of the login
    // still offers the first run again.
    // A server's address is kept as typed, and never with a password: the
    // address the login accepted carries none.
    const QString stored = ProgramPaths::IsServerAddress(dataFolder)
                               ? dataFolder
                               : QDir::toNativeSeparators(dataFolder);
    if (!writeLogin(name, hash) || !ini.write(kNetwork, kDataBasePath, stored) ||
        !ini.write(kCreateSection, kCreateKey, QStringLiteral("0")))
        return false;
    remember(name, password, hash);
    return true;
}

bool LoginService::writeLogin(const QString& name, const QString& storedPassword) {
    const IniFile ini(context_.paths().networkIni());
    return ini.write(kNetwork, kLoginName, ScrambleText(name, kNameMode)) &&
           ini.write(kNetwork, kPassword, storedPassword);
}

void LoginService::remember(const QString& name, const QString& password,
                            const QString& storedPassword) {
    loginName_ = name;
    storedPassword_ = storedPassword;
    checkedPassword_ = password;
    checkedResult_ = true;
    context_.loginName = name;
    context_.loginPassword = password;
}

void LoginService::error(const QString& text) {
    context_.messages().error(text, kTitle);
}
