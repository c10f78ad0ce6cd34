#pragma once

#include "common/Controls.h"
#include "common/LogicTestBase.h"
#include "common/ModalDriver.h"

// The base of the window tests: the program folder (and data folder) of
// LogicTestBase per test function, with the window tools at hand: control<T>()
// to find a control by its name and ModalDriver to work through the modal
// windows an action opens.
class TestBase : public LogicTestBase {
    Q_OBJECT
  public:
    explicit TestBase(DataFolder dataFolder = DataFolder::None) : LogicTestBase(dataFolder) {}
};
