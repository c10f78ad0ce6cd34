/*
 * Makes each test's folders before setUp() and drops them after tearDown(). A failed QVERIFY
 * returns early from init(), so setUp() never runs then.
 */
#include "common/LogicTestBase.h"

void LogicTestBase::init() {
    folder_ = std::make_unique<TestProgramFolder>();
    QVERIFY(folder_->isValid());
    if (dataFolder_ == DataFolder::Own) {
        data_ = std::make_unique<TestDataFolder>(*folder_);
        QVERIFY(data_->isValid());
    }
    setUp();
}

void LogicTestBase::cleanup() {
    tearDown();
    data_.reset();
    folder_.reset();
}
