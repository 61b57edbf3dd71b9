// The real registry and system behind the folder routines, under Wine: values
// of every kind read back whole, and the documents folder of the real system.
#include "model/CommonUnit.h"
#include "model/DocumentsFolder.h"
#include "model/win32/Registry.h"

#include <gtest/gtest.h>

#include <optional>

using namespace corvale;

namespace {

// Under the current user's branch, which can be written without administrator rights.
const char *const TestKey = "Software\\Corvale Tests\\Registry";

class RegistryTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Removes what an aborted run may have left. The result is ignored, since the key is
        // normally absent.
        RegDeleteTreeA(HKEY_CURRENT_USER, TestKey);
        ASSERT_EQ(
            RegCreateKeyExA(HKEY_CURRENT_USER, TestKey, 0, nullptr, 0, KEY_WRITE, nullptr, &Key, nullptr),
            ERROR_SUCCESS);
    }
    void TearDown() override
    {
        RegCloseKey(Key);
        RegDeleteTreeA(HKEY_CURRENT_USER, TestKey);
    }
    // Writes the bytes exactly as given, adding no terminator. This makes it possible to store
    // text that lacks its NUL, as other programs may do.
    void Set(const char *name, DWORD type, const std::string &bytes)
    {
        ASSERT_EQ(RegSetValueExA(Key, name, 0, type, reinterpret_cast<const BYTE *>(bytes.data()),
                                 static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS)
            << name;
    }
    HKEY Key = nullptr;
};

} // namespace

TEST_F(RegistryTest, ValuesOfEveryKind)
{
    using K = TRegistryValueKind;
    // Far longer than a typical fixed buffer, so the reader must fetch the value at its full size.
    const std::string longText(5000, 'x');
    // Text kinds end at the first NUL: the 8 bytes "abc", NUL, "def", NUL read back as "abc".
    // Other kinds keep every byte, so the list of 5 bytes stays 5 long. Lengths are given
    // explicitly because a string built from a plain literal would itself stop at the first NUL.
    const struct {
        const char *Name;
        DWORD Type;
        std::string Stored;
        TRegistryValue Expected;
    } cases[] = {
        {"text", REG_SZ, std::string("C:\\Docs\0", 8), {K::String, "C:\\Docs"}},
        {"text without NUL", REG_SZ, "C:\\NoNul", {K::String, "C:\\NoNul"}},
        {"empty text", REG_SZ, std::string("\0", 1), {K::String, ""}},
        {"text with inner NUL", REG_SZ, std::string("abc\0def\0", 8), {K::String, "abc"}},
        {"long text", REG_SZ, longText + '\0', {K::String, longText}},
        {"expandable", REG_EXPAND_SZ, std::string("%WINDIR%\\x\0", 11), {K::ExpandString, "%WINDIR%\\x"}},
        {"number", REG_DWORD, std::string("\x2A\0\0\0", 4), {K::Other, std::string("\x2A\0\0\0", 4)}},
        {"binary", REG_BINARY, std::string("\x01\x02", 2), {K::Other, std::string("\x01\x02", 2)}},
        {"list", REG_MULTI_SZ, std::string("a\0b\0\0", 5), {K::Other, std::string("a\0b\0\0", 5)}},
    };
    for (const auto &c : cases)
        Set(c.Name, c.Type, c.Stored);
    for (const auto &c : cases) {
        const auto value = ReadRegistryValue(HKEY_CURRENT_USER, TestKey, c.Name);
        ASSERT_TRUE(value.has_value()) << c.Name;
        // Cast to int so that a failure prints readable numbers.
        EXPECT_EQ(static_cast<int>(value->Kind), static_cast<int>(c.Expected.Kind)) << c.Name;
        EXPECT_EQ(value->Data, c.Expected.Data) << c.Name;
    }
    // The same values through the system's interface.
    EXPECT_EQ(SystemFolders().ReadUserValue(TestKey, "text"), (TRegistryValue{K::String, "C:\\Docs"}));
}

TEST_F(RegistryTest, MissingKeyOrValueIsNone)
{
    // Absence is reported as no value, which keeps it distinct from the stored empty text read
    // above.
    EXPECT_FALSE(ReadRegistryValue(HKEY_CURRENT_USER, TestKey, "absent").has_value());
    EXPECT_FALSE(
        ReadRegistryValue(HKEY_CURRENT_USER, "Software\\Corvale Tests\\No Such Key", "x").has_value());
    EXPECT_FALSE(SystemFolders().ReadUserValue("Software\\Corvale Tests\\No Such Key", "x").has_value());
}

TEST(SystemFolders, EnvironmentExpansionAndFolders)
{
    const IFolderSystem &system = SystemFolders();
    // Changes the environment of this process only, so nothing remains on the system afterwards.
    ASSERT_TRUE(SetEnvironmentVariableA("CORVALE_TEST_VAR", "C:\\Some Where"));
    EXPECT_EQ(system.Environment("CORVALE_TEST_VAR"), "C:\\Some Where");
    EXPECT_EQ(system.Environment("CORVALE_TEST_UNSET_VAR"), "");
    EXPECT_EQ(system.ExpandStrings("%CORVALE_TEST_VAR%\\Docs"), "C:\\Some Where\\Docs");
    // An unknown name stays in place with its percent signs, unlike Environment, which gives an
    // empty string for it.
    EXPECT_EQ(system.ExpandStrings("%CORVALE_TEST_UNSET_VAR%\\x"), "%CORVALE_TEST_UNSET_VAR%\\x");
    // 3000 characters exceed MAX_PATH (260), so a path-sized buffer would cut the value short.
    const std::string longValue(3000, 'v');
    ASSERT_TRUE(SetEnvironmentVariableA("CORVALE_TEST_LONG", longValue.c_str()));
    EXPECT_EQ(system.Environment("CORVALE_TEST_LONG"), longValue);
    // The brackets show that both ends survive: 3002 characters in all.
    EXPECT_EQ(system.ExpandStrings("<%CORVALE_TEST_LONG%>"), "<" + longValue + ">");

    char temp[MAX_PATH];
    ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
    // GetTempPathA returns a path ending in a backslash, so this also covers a folder name with a
    // trailing separator, and a name can be appended directly below.
    EXPECT_TRUE(system.FolderExists(temp));
    const std::string program = system.ProgramFileName();
    EXPECT_FALSE(system.FolderExists(program)) << "a file is not a folder";
    EXPECT_FALSE(system.FolderExists(std::string(temp) + "corvale no such folder"));
    EXPECT_EQ(program.substr(program.size() - 4), ".exe");
    // The + 1 keeps the final backslash: "C:\Dir\test.exe" gives "C:\Dir\".
    EXPECT_EQ(GetAppDir(), program.substr(0, program.find_last_of('\\') + 1));
}

TEST(SystemFolders, DocumentsFolderOfTheRealSystem)
{
    const auto personal = SystemFolders().ReadUserValue(ShellFoldersKey, PersonalValueName);
    const std::string dir = GetDocumentsDir();
    // The outcome depends on the machine. A plain string must be returned unchanged; if the value
    // is absent or of another kind, the test asks only for some folder name.
    if (personal && personal->Kind == TRegistryValueKind::String)
        EXPECT_EQ(dir, personal->Data);
    else
        EXPECT_FALSE(dir.empty());
}
