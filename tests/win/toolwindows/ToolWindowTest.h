#pragma once
// A tool window test starts from the default settings and gives the
// program's settings back as they were.
#include "support/AppSettingsScope.h"
#include "support/win32/ControlFixture.h"

namespace corvale::test {

class ToolWindowTest : public FrameworkTest {
private:
    AppSettingsScope Settings;
};

} // namespace corvale::test
