// The shared routines: quoting, the password pool and draw, hot-key
// conversion, and the program and documents folders through a fake system.
#include "model/CommonUnit.h"
#include "portable/common/FakeFolderSystem.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <stdexcept>

using namespace corvale;
using corvale::test::TFakeFolderSystem;

namespace {

const std::string Upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string Lower = "abcdefghijklmnopqrstuvwxyz";
const std::string Digits = "1234567890";
const std::string Special = "!@#$%^&*()_-+=[]|\\:;\"'<,>.?/~`";

} // namespace

TEST(QuoteCsv, QuotesAndDoublesInnerQuotes)
{
    // The quotes are added even where the text would not need them, and line breaks stay as they
    // are. The NUL case needs explicit lengths, because a plain literal would end at the NUL: 10
    // characters plus the two quotes make 12.
    const struct {
        std::string Text, Expected;
    } cases[] = {
        {"", "\"\""},
        {"plain", "\"plain\""},
        {"He said \"hi\"", "\"He said \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"a,b\r\nc", "\"a,b\r\nc\""},
        {std::string("nul\0inside", 10), std::string("\"nul\0inside\"", 12)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QuoteCsv(c.Text), c.Expected) << "text: " << c.Text;
}

TEST(BuildCharSet, JoinsTheChosenSetsInFixedOrder)
{
    // The flags choose among the four sets but never reorder them: digits and special characters
    // together still begin with the digits. With nothing chosen the pool is empty, which
    // GeneratePassword has to cope with.
    const struct {
        bool U, L, D, S;
        std::string Expected;
    } cases[] = {
        {false, false, false, false, ""},
        {true, true, true, true, Upper + Lower + Digits + Special},
        {false, false, true, true, "1234567890!@#$%^&*()_-+=[]|\\:;\"'<,>.?/~`"},
        {true, false, false, false, Upper},
        {false, true, false, true, Lower + Special},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BuildCharSet(Upper, Lower, Digits, Special, c.U, c.L, c.D, c.S), c.Expected)
            << c.U << c.L << c.D << c.S;
    EXPECT_EQ(Special.size(), 30u);
}

TEST(GeneratePassword, LengthAndPoolEdgeCases)
{
    EXPECT_EQ(GeneratePassword(0, "abc"), "");
    // A pool of one character leaves no choice, but the draw must still work for a range of one.
    EXPECT_EQ(GeneratePassword(7, "x"), "xxxxxxx");
    // No draw from an empty range: an empty pool gives an empty password.
    EXPECT_EQ(GeneratePassword(12, ""), "");
    EXPECT_EQ(GeneratePassword(255, Upper).size(), 255u);
    for (char c : GeneratePassword(255, "ab"))
        EXPECT_TRUE(c == 'a' || c == 'b') << c;
}

TEST(GeneratePassword, DrawsFromThePoolsFullLength)
{
    // A pool longer than 255 characters: its length taken as a byte would be
    // 44 (or 0 for 256), leaving the tail unreachable or the range empty.
    const std::string pool300 = std::string(255, 'a') + std::string(45, 'Z');
    std::string all;
    // 1,020 draws, of which 45 in 300 should give 'Z'. Missing it every time has a chance of 0.85
    // to the power of 1,020, less than one in 10^70, so this does not fail by bad luck.
    for (int i = 0; i < 4; ++i)
        all += GeneratePassword(255, pool300);
    EXPECT_NE(all.find('Z'), std::string::npos) << "the last 45 positions were never drawn";

    // Here the length cut to a byte would be 0, and the draw would have nothing to choose from.
    std::string pool256;
    for (int c = 0; c < 256; ++c)
        pool256 += static_cast<char>(c);
    EXPECT_EQ(GeneratePassword(100, pool256).size(), 100u);
}

TEST(GeneratePassword, EveryPositionAsLikely)
{
    // 25,500 draws from three characters: each count lies within 5% of 8,500
    // (more than five standard deviations).
    std::map<char, int> counts;
    for (int i = 0; i < 100; ++i)
        for (char c : GeneratePassword(255, "abc"))
            ++counts[c];
    // A character that was never drawn has no entry in the map, and the loop below would pass over
    // it; hence the check of the number of entries first.
    ASSERT_EQ(counts.size(), 3u);
    for (const auto &[c, n] : counts)
        EXPECT_NEAR(n, 8500, 425) << "character " << c;
}

TEST(GeneratePassword, DropsDrawsThatWouldFavourLowPositions)
{
    // With 7 characters, 2^64 mod 7 = 2: the draws 0 and 1 would make the
    // first two positions a little more likely and are drawn again. A draw of
    // all ones (2^64 - 1, which is 1 modulo 7) picks position 1 whatever the
    // byte order.
    std::deque<unsigned char> script;
    // One draw takes eight bytes. This first one has the value 0 and must be thrown away.
    for (int i = 0; i < 8; ++i)
        script.push_back(0x00);
    for (int i = 0; i < 8; ++i)
        script.push_back(0xFF);
    // Reports failure once the script is used up. A routine that asks for more than the sixteen
    // bytes then ends in an exception instead of running on made-up data.
    TRandomBytes scripted = [&](unsigned char *buffer, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            if (script.empty())
                return false;
            buffer[i] = script.front();
            script.pop_front();
        }
        return true;
    };
    // Without the second draw the result would be "a", from position 0, and eight bytes would be
    // left in the script. The two checks together show that exactly one draw was dropped.
    EXPECT_EQ(GeneratePassword(1, "abcdefg", scripted), "b");
    EXPECT_TRUE(script.empty());
}

TEST(GeneratePassword, FailingGeneratorIsAnErrorNotAWeakPassword)
{
    TRandomBytes broken = [](unsigned char *, std::size_t) { return false; };
    // The failure has to reach the caller: a password built from a buffer that was never filled
    // would be predictable.
    EXPECT_THROW(GeneratePassword(12, "abc", broken), std::runtime_error);
    // With no length or no pool there is nothing to draw, so the failing generator does not
    // matter.
    EXPECT_EQ(GeneratePassword(0, "abc", broken), "");
    EXPECT_EQ(GeneratePassword(12, "", broken), "");
}

TEST(ShortCutToHotKey, SplitsKeyAndModifiers)
{
    // The flags map to the modifier values of the Windows hot-key functions in reverse order:
    // Shift gives 4, Ctrl 2 and Alt 1. Ctrl with Shift is therefore 6 and all three are 7;
    // shifting the bits down would swap Alt and Shift.
    constexpr std::uint16_t Shift = 0x2000, Ctrl = 0x4000, Alt = 0x8000;
    constexpr std::uint16_t VkL = 'L', VkF5 = 0x74, VkNumpad0 = 0x60;
    const struct {
        std::uint16_t ShortCut, Key;
        std::uint32_t Modifiers;
    } cases[] = {
        {Ctrl | Shift | VkL, VkL, 6},
        {VkF5, VkF5, 0},
        {Alt | VkNumpad0, VkNumpad0, 1},
        {Ctrl | VkL, VkL, 2},
        {Shift | VkL, VkL, 4},
        {Ctrl | Alt | Shift | VkF5, VkF5, 7},
        // Bits outside the three flags (the class library's $1000 and the
        // extended-key bits) carry no modifier and no key.
        {0x1000 | 0x0100 | VkL, VkL, 0},
    };
    for (const auto &c : cases) {
        // Both start with all bits set, so a result that is left untouched or merely combined with
        // the old value shows up, above all where the modifiers should be 0.
        std::uint16_t key = 0xFFFF;
        std::uint32_t modifiers = 0xFFFFFFFF;
        ShortCutToHotKey(c.ShortCut, key, modifiers);
        EXPECT_EQ(key, c.Key) << std::hex << c.ShortCut;
        EXPECT_EQ(modifiers, c.Modifiers) << std::hex << c.ShortCut;
    }
}

TEST(GetAppDir, FolderOfTheProgramWithTrailingBackslash)
{
    // The last separator is kept, so a file name can be appended directly and a program in the
    // root gives "C:\" rather than "C:". Both kinds of slash count. An empty program path gives an
    // empty folder.
    const struct {
        std::string Program, Expected;
    } cases[] = {
        {"C:\\Program Files\\Corvale\\Corvale.exe", "C:\\Program Files\\Corvale\\"},
        {"C:\\Corvale.exe", "C:\\"},
        {"\\\\server\\share\\Corvale.exe", "\\\\server\\share\\"},
        {"\\\\?\\C:\\Long\\Corvale.exe", "\\\\?\\C:\\Long\\"},
        {"/opt/corvale/corvale_tests", "/opt/corvale/"},
        {"", ""},
    };
    for (const auto &c : cases) {
        TFakeFolderSystem system;
        system.Program = c.Program;
        EXPECT_EQ(GetAppDir(system), c.Expected) << c.Program;
    }
}

TEST(GetDocumentsDir, RegistryValueThenHomeFolder)
{
    using K = TRegistryValueKind;
    const std::string key = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    const std::string home = "C:\\Users\\ann";
    // The first two rows also have a documents folder on disk, to show that a text value in the
    // registry wins even when it is empty. A value of another kind counts as absent.
    const struct {
        const char *Name;
        std::optional<TRegistryValue> Personal; // the shell's value, when present
        bool HasMyDocuments, HasDocuments;
        std::string Expected;
    } cases[] = {
        {"text value", TRegistryValue{K::String, "D:\\Docs"}, true, true, "D:\\Docs"},
        {"empty text value is still the value", TRegistryValue{K::String, ""}, true, false, ""},
        {"expandable text is expanded", TRegistryValue{K::ExpandString, "%USERPROFILE%\\Documents"}, false,
         false, "C:\\Users\\ann\\Documents"},
        {"unknown variable stays", TRegistryValue{K::ExpandString, "%NOPE%\\x"}, false, false, "%NOPE%\\x"},
        {"number value falls back", TRegistryValue{K::Other, std::string("\x05\0\0\0", 4)}, false, true,
         home + "\\Documents"},
        {"no value, My Documents wins", std::nullopt, true, true, home + "\\My Documents"},
        {"no value, Documents", std::nullopt, false, true, home + "\\Documents"},
        {"no value, neither folder", std::nullopt, false, false, home},
    };
    for (const auto &c : cases) {
        TFakeFolderSystem system;
        // The home folder is HOMEDRIVE followed by HOMEPATH. USERPROFILE is there for the
        // expandable value, which names it.
        system.Env = {{"HOMEDRIVE", "C:"}, {"HOMEPATH", "\\Users\\ann"}, {"USERPROFILE", "C:\\Users\\ann"}};
        // A row without a value adds no registry entry at all, which differs from an entry with
        // empty text.
        if (c.Personal)
            system.Registry[{key, "Personal"}] = *c.Personal;
        if (c.HasMyDocuments)
            system.Folders.insert(home + "\\My Documents");
        if (c.HasDocuments)
            system.Folders.insert(home + "\\Documents");
        EXPECT_EQ(GetDocumentsDir(system), c.Expected) << c.Name;
    }
}

TEST(GetDocumentsDir, NoHomeVariablesStillGivesAnAnswer)
{
    TFakeFolderSystem system;
    // With both variables missing the home folder is empty text, and it is returned as such.
    EXPECT_EQ(GetDocumentsDir(system), "");
    // The folder name is still appended to the empty home, giving a path from the root of the
    // current drive.
    system.Folders.insert("\\Documents");
    EXPECT_EQ(GetDocumentsDir(system), "\\Documents");
}

TEST(GetDocumentsDir, OtherValuesOfTheKeyAreNotConsulted)
{
    TFakeFolderSystem system;
    const std::string key = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    // Two near misses: another value of the right key, and the right value name one key deeper.
    // Neither may be used, so the answer comes from the home folder, "H:" and "\" joined.
    system.Registry[{key, "My Music"}] = {TRegistryValueKind::String, "M:\\"};
    system.Registry[{key + "\\Sub", "Personal"}] = {TRegistryValueKind::String, "P:\\"};
    system.Env = {{"HOMEDRIVE", "H:"}, {"HOMEPATH", "\\"}};
    EXPECT_EQ(GetDocumentsDir(system), "H:\\");
}

TEST(GetDocumentsDir, RealSystemAnswersWithoutFailing)
{
    // Natively there is no registry: the home-folder rule runs on the real
    // environment; under Wine the real registry answers.
    EXPECT_NO_THROW(GetDocumentsDir());
    EXPECT_FALSE(GetAppDir().empty());
    // The result depends on the machine, so what is checked is the rule that callers rely on: the
    // folder ends in a separator of either kind.
    const std::string dir = GetAppDir();
    EXPECT_TRUE(dir.back() == '\\' || dir.back() == '/') << dir;
}
