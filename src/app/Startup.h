#pragma once

#include <QString>
#include <functional>

class AppContext;
class QWidget;

// The start-up sequence: checks and prepares the program folder, sets the
// program-wide state, shows the splash and the check window, then hands over
// to the login.
class Startup {
  public:
    explicit Startup(AppContext& context) : context_(context) {}

    // Runs the sequence; true when the program goes on (the login let a user in),
    // false when a fatal check ended it or there is no login to go on to.
    bool run();

    // Opens the login window modally; returns whether the program goes on.
    std::function<bool()> openLogin;
    // Called with each start-up window once its load has run, before it closes.
    std::function<void(QWidget&)> windowLoaded;

  private:
    void registerHelpFile() const;
    bool kmtDbPresent();
    void setProgramState();
    bool folderPresent(const QString& folder);
    bool createFolder(const QString& folder);
    void copyTemplates();
    void showSplash();
    void showChecks();
    void reportStartupError(const QString& place);

    AppContext& context_;
};
