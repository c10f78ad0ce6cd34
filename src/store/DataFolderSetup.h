#pragma once

#include <QString>

class AppContext;

// Where the data-folder preparation shows what it is doing: the login window's
// progress bar, status line and mouse pointer. Keeps the logic free of widgets.
class SetupProgress {
  public:
    virtual ~SetupProgress() = default;
    virtual void setRange(int minimum, int maximum) = 0;
    virtual void setValue(int value) = 0;
    virtual void setStatus(const QString& text) = 0;
    virtual void setVisible(bool visible) = 0;
    // The busy mouse pointer: on or off, not counted.
    virtual void setBusy(bool busy) = 0;
};

// Fixes the data folder at the login: at a program copy's first run it creates
// the folder and copies the two shared data files into it from the program
// folder's source copies. An existing data file is never overwritten.
class DataFolderSetup {
  public:
    DataFolderSetup(AppContext& context, SetupProgress& progress)
        : context_(context), progress_(progress) {}

    // Creates and fills the folder when firstRunFlag is "1" and the installation's
    // "CreateMode" asks for it; otherwise leaves the folder alone. Reports failures
    // itself and returns false then.
    bool prepareDataFolder(const QString& dataFolder, const QString& firstRunFlag);
    // Creates the folder (one level only) and copies the missing data files into
    // it, stopping at the first failed step and keeping what it made before.
    bool createDataFolder(const QString& dataFolder);

    // The installation's "CreateMode" from CEGNET.INI; empty reads as "0".
    QString createMode() const;

  private:
    // The text of the first failed step, empty when every step succeeded.
    QString runSteps(const QString& dataFolder);
    static QString copyDataFile(const QString& source, const QString& target);

    AppContext& context_;
    SetupProgress& progress_;
};
