#pragma once

#include "common/ScriptedPrompter.h"
#include "common/TestDataFolder.h"
#include "common/TestProgramFolder.h"

#include <QObject>
#include <QtTest>
#include <memory>

// The base of the test classes: every test function gets a fresh copy of the
// program folder, and with DataFolder::Own a data folder of its own in it, made
// by the init() that Qt Test runs before each test and dropped by cleanup().
// Logic tests derive from it directly and link no widgets; window tests derive
// from TestBase, which adds the tools for windows.
//
// A test class adds its own preparation in setUp() and its own tidying in
// tearDown(), not in slots of its own called init() or cleanup(), which would
// hide these. setUp() runs only on a folder that was made.
class LogicTestBase : public QObject {
    Q_OBJECT
  public:
    enum class DataFolder { None, Own };
    explicit LogicTestBase(DataFolder dataFolder = DataFolder::None) : dataFolder_(dataFolder) {}

  protected:
    TestProgramFolder& folder() { return *folder_; }
    // Only with DataFolder::Own.
    TestDataFolder& data() { return *data_; }
    AppContext& context() { return folder_->context(); }
    ScriptedPrompter& prompter() { return folder_->prompter(); }
    FixedClock& clock() { return folder_->clock(); }

    virtual void setUp() {}
    virtual void tearDown() {}

  protected slots:
    void init();
    void cleanup();

  private:
    DataFolder dataFolder_;
    std::unique_ptr<TestProgramFolder> folder_;
    std::unique_ptr<TestDataFolder> data_;
};
