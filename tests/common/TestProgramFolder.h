#pragma once

#include "common/ScriptedPrompter.h"
#include "core/AppContext.h"

#include <QTemporaryDir>
#include <memory>

// A fresh copy of the built program folder for one test, with a context over it
// that answers through a ScriptedPrompter and reads a FixedClock.
class TestProgramFolder {
  public:
    TestProgramFolder();

    bool isValid() const { return valid_; }
    QString path() const { return dir_.path() + QStringLiteral("/Orvenyes"); }
    // A path inside the temporary area, outside the program folder.
    QString scratch(const QString& name) const { return dir_.path() + u'/' + name; }
    QString file(const QString& relative) const { return path() + u'/' + relative; }

    AppContext& context() { return *context_; }
    ScriptedPrompter& prompter() { return prompter_; }
    FixedClock& clock() { return clock_; }

    // Copies a folder tree; used for the program folder and for data folders.
    static bool copyTree(const QString& from, const QString& to);
    // The built program folder the copies are taken from.
    static QString builtProgramFolder();

  private:
    QTemporaryDir dir_;
    ScriptedPrompter prompter_;
    FixedClock clock_;
    std::unique_ptr<AppContext> context_;
    bool valid_ = false;
};
