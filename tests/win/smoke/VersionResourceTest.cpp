// The program carries a readable version resource: the update check compares
// its FileVersion string with the published one.
#include <windows.h>

#include "support/win32/ProgramPath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(VersionResource, ProgramVersionIsReadable)
{
    std::string exe = corvale::test::ProgramPath();
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(exe.c_str(), &handle);
    // A size of 0 means the program has no version information to read.
    ASSERT_GT(size, 0u) << exe;
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoA(exe.c_str(), 0, size, block.data()));

    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT len = 0;
    // The query returns a pointer into block, not a copy, so block must outlive fixed and text.
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void **>(&fixed), &len));
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(3, 2));
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, 2));

    char *text = nullptr;
    // The path names the string table by language 0409 and code page 04e4, which is 1252; a table
    // stored under another pair would not be found.
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\StringFileInfo\\040904e4\\FileVersion",
                               reinterpret_cast<void **>(&text), &len));
    EXPECT_STREQ(text, "2.3.2.0");
}

TEST(VersionResource, ProgramHasItsIcon)
{
    std::string exe = corvale::test::ProgramPath();
    // Loaded as data only, so none of the program's code runs.
    HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    EXPECT_NE(FindResourceA(module, MAKEINTRESOURCEA(1), reinterpret_cast<LPCSTR>(RT_GROUP_ICON)), nullptr);
    FreeLibrary(module);
}
