#pragma once

#include <QString>

class AppContext;
class ServerPasswordQuestion;
class SetupProgress;

// The rules of the login, without its window: the stored login of CEGNET.INI,
// the check of a typed name and password, and the steps that let a user in
// (LoginOk). The login name is kept scrambled; the password as a salted hash,
// except for the installation's first-run password, which is shown at the
// first login and therefore stays readable (scrambled) until then.
class LoginService {
  public:
    // The field the window focuses after a step stopped the login.
    enum class Field { UserName, Password, DataFolder };
    enum class Outcome {
        // The user is in; the login window closes.
        LoggedIn,
        // The login stopped; the window stays open for another try.
        Stay,
        // The program ends.
        EndProgram,
    };
    struct Result {
        Outcome outcome = Outcome::Stay;
        Field focus = Field::UserName;
    };

    explicit LoginService(AppContext& context) : context_(context) {}

    // Reads the stored login. False, after "Hiba a CEGNET.INI file olvasásakor!",
    // when the login name, the password or the first-run flag is missing.
    bool load();

    // The program copy's first run: the login and the data folder are still to be chosen.
    bool firstRun() const { return firstRunFlag_ == QLatin1String("1"); }
    // The data folder as the login window shows it; at first run the default
    // data folder when none is stored.
    QString dataFolderText() const;
    // What the first-run window offers in its fields: the delivered login.
    const QString& offeredName() const { return loginName_; }
    QString offeredPassword() const;

    // Whether the typed name and password let the user in: the stored login, or
    // the right name with the day's service word.
    bool accepts(const QString& name, const QString& password);
    bool isServiceWord(const QString& password) const;

    // Who asks for the password of a database server's role when libpq's own
    // files give none; without one such a login stops with the server's reason.
    void setServerPasswordQuestion(ServerPasswordQuestion* question) {
        serverPasswordQuestion_ = question;
    }

    // The work behind "Belép". Reports every stop itself. The data folder
    // field may name a register on a database server instead of a folder.
    Result loginOk(const QString& name, const QString& password, const QString& dataFolderText,
                   SetupProgress& progress);

    // Stores a new login (frmNewPassword) and makes it the one the login checks.
    enum class StoreResult { Stored, NameMissing, PasswordMissing, Failed };
    StoreResult storeLogin(const QString& name, const QString& password);

    // The data folder as the first login fixes it from the field's text: trimmed,
    // and upper case where the file system ignores case; a server's address
    // keeps its spelling.
    static QString fixedDataFolder(const QString& fieldText);

  private:
    bool passwordMatches(const QString& password);
    bool checkDataFiles(const QString& dataFolder);
    bool dataFilesUsable(const QString& dataFolder);
    bool prepareFolder(const QString& dataFolder, const QString& plainPassword,
                       SetupProgress& progress);
    bool writeFirstRunSettings(const QString& name, const QString& password,
                               const QString& dataFolder);
    bool writeLogin(const QString& name, const QString& storedPassword);
    void remember(const QString& name, const QString& password, const QString& storedPassword);
    void error(const QString& text);

    AppContext& context_;
    QString loginName_;
    // As kept in CEGNET.INI: a hash, or (before the first login) the scrambled form.
    QString storedPassword_;
    QString dataFolder_;
    QString firstRunFlag_;
    // The last password checked against the hash and its result: the check is
    // slow on purpose and the window asks again after every keystroke.
    QString checkedPassword_;
    bool checkedResult_ = false;
    ServerPasswordQuestion* serverPasswordQuestion_ = nullptr;
};
