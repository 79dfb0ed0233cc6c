// Test fixture: a fresh quote database on the engine given as the test parameter, a file or the throwaway test
// server; the test is skipped when that engine cannot be tested in this run.
#pragma once

#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>

class EngineStoreTest : public testing::TestWithParam<EngineKind>
{
protected:
    /// A fixture's own SetUp calls this first and returns when the test was skipped.
    void SetUp() override
    {
        if (!TestTarget::Available(GetParam()))
            GTEST_SKIP() << "no test server in this run";
        target = std::make_unique<TestTarget>(GetParam(), dir.Path());
        db = std::make_unique<TestDatabase>(target->NewStore());
    }

    TempDir dir;
    std::unique_ptr<TestTarget> target;
    std::unique_ptr<TestDatabase> db;
};
