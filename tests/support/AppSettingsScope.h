#pragma once
// A test that reads or changes the program's settings starts from the
// defaults and gives the settings back as they were, whatever it asserted.
#include "model/AppSettings.h"

namespace corvale::test {

class AppSettingsScope {
public:
    AppSettingsScope() : FSaved(AppSettings) { InitAppSettings(); }
    ~AppSettingsScope() { AppSettings = FSaved; }
    AppSettingsScope(const AppSettingsScope &) = delete;
    AppSettingsScope &operator=(const AppSettingsScope &) = delete;

private:
    TAppSettings FSaved;
};

} // namespace corvale::test
