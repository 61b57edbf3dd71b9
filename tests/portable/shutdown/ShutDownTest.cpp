// The main window's end: a failing save (the settings writer raises on a
// failed write) neither stops the other save nor keeps the document, the hot
// keys and the instance objects from being released.
#include "app/logic/ShutDown.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using corvale::RunShutDown;

TEST(ShutDown, SavingFailuresNeverSkipTheRelease)
{
    struct Case {
        const char *Name;
        bool AutoSaveThrows, SettingsThrow;
        const char *Error;
    } cases[] = {
        {"nothing fails", false, false, ""},
        {"the settings' write fails", false, true, "settings"},
        {"the automatic save fails", true, false, "document"},
        {"both fail: the first is told", true, true, "document"},
    };
    for (const Case &c : cases) {
        std::string steps;
        const std::string error = RunShutDown(
            {[&] {
                 steps += "autosave ";
                 if (c.AutoSaveThrows)
                     throw std::runtime_error("document");
             },
             [&] {
                 steps += "settings ";
                 if (c.SettingsThrow)
                     throw std::runtime_error("settings");
             }},
            {[&] { steps += "document "; }, [&] { steps += "hotkeys "; }, [&] { steps += "instance"; }});
        EXPECT_EQ(steps, "autosave settings document hotkeys instance") << c.Name;
        EXPECT_EQ(error, c.Error) << c.Name;
    }
}

TEST(ShutDown, ANonStandardFailureStillGivesAText)
{
    bool released = false;
    const std::string error = RunShutDown({[] { throw 42; }}, {[&] { released = true; }});
    EXPECT_TRUE(released);
    EXPECT_FALSE(error.empty());
}
