// What the build makes for the program: its image strips inside it, and the
// help file, the sample document and the two default sounds beside it.
#include <windows.h>

#include "support/win32/ProgramPath.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string BesideProgram(const char *Name)
{
    std::string exe = corvale::test::ProgramPath();
    return exe.substr(0, exe.find_last_of('\\') + 1) + Name;
}

} // namespace

TEST(Resources, ImageStripsHaveTheirImages)
{
    HMODULE module = LoadLibraryExA(corvale::test::ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    struct Strip {
        const char *Name;
        int Images;
    } strips[] = {{"DATEICONS", 93}, {"MAINIMAGES", 40}};
    for (const Strip &s : strips) {
        HBITMAP bmp = static_cast<HBITMAP>(LoadImageA(module, s.Name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        ASSERT_NE(bmp, nullptr) << s.Name;
        BITMAP info{};
        GetObjectA(bmp, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, 16 * s.Images) << s.Name;
        EXPECT_EQ(info.bmHeight, 16) << s.Name;
        DeleteObject(bmp);
    }
    FreeLibrary(module);
}

TEST(Resources, FilesBesideTheProgram)
{
    for (const char *name : {"Corvale.chm", "Sample.cvl", "AlarmStart.wav", "TimerEnd.wav"}) {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        ASSERT_TRUE(GetFileAttributesExA(BesideProgram(name).c_str(), GetFileExInfoStandard, &data)) << name;
        EXPECT_GT(data.nFileSizeLow, 100u) << name;
    }
}
