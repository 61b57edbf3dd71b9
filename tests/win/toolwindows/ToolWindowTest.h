#pragma once
// A tool window test starts from the default settings and gives the
// program's settings back as they were.
#include "support/win32/ControlFixture.h"

#include "model/AppSettings.h"

namespace corvale::test {

class ToolWindowTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        Saved = AppSettings;
        InitAppSettings();
    }
    void TearDown() override
    {
        AppSettings = Saved;
        FrameworkTest::TearDown();
    }

private:
    TAppSettings Saved;
};

} // namespace corvale::test
