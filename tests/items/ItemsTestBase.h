#pragma once

// The item tests that open windows: the items fixture on the window test base.
#include "common/TestBase.h"
#include "items/ItemsFixture.h"

using ItemsTestBase = ItemsFixture<TestBase>;
