// The settings reader on a hostile registry: every value it reads may be
// missing, of another type (a text where a number belongs, binary data, a
// number of the wrong size), of any length, or an absurd number. The reading
// must end without a fault; what it read must write back and read again to
// the same values; and what the program then does with the texts it read
// (hot keys, the date format, the shortcut list, the password pool) must not
// fault either.
//
// The fake registry below keeps each value as the system does, a type and raw
// bytes, and converts them as the program's Win32 registry does: a number is
// a REG_DWORD of exactly four bytes, a text a REG_SZ or REG_EXPAND_SZ read up
// to its first NUL, anything else fails. The value names are not listed here:
// they are learnt at start from the reader and the writer themselves, so that
// a value they gain is fuzzed too.
#include "app/logic/Registry.h"
#include "app/logic/SettingsStorage.h"
#include "app/dialogs/logic/PasswordGenRules.h"
#include "base/ShortCuts.h"
#include "model/AppSettings.h"
#include "model/CommonUnit.h"
#include "model/DateFormat.h"
#include "model/KeyboardShortcut.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>
#include <string>

using namespace corvale;

namespace {

enum : std::uint32_t {
    RegNone = 0,
    RegSz = 1,
    RegExpandSz = 2,
    RegBinary = 3,
    RegDword = 4,
    RegDwordBigEndian = 5,
    RegMultiSz = 7,
    RegQword = 11,
};

struct TRawValue {
    std::uint32_t Type = RegNone;
    std::string Data;
    friend bool operator==(const TRawValue &, const TRawValue &) = default;
};

using TKeys = std::map<std::string, std::map<std::string, TRawValue>>;

class TRawRegistry : public IRegistry {
public:
    TKeys Keys;

    bool OpenKeyReadOnly(const std::string &Path) override
    {
        CloseKey();
        if (!Keys.count(Path))
            return false;
        FOpen = Path;
        return true;
    }
    bool OpenKey(const std::string &Path, bool CanCreate) override
    {
        CloseKey();
        if (!Keys.count(Path) && !CanCreate)
            return false;
        Keys[Path];
        FOpen = Path;
        return true;
    }
    void CloseKey() override { FOpen.clear(); }
    bool ValueExists(const std::string &Name) override { return Current(Name).count(Name) != 0; }
    std::int32_t ReadInteger(const std::string &Name) override
    {
        const TRawValue &v = Value(Name);
        if (v.Type != RegDword || v.Data.size() != 4)
            throw ERegistryError("Invalid data type for '" + Name + "'");
        std::uint32_t u = 0;
        for (int i = 3; i >= 0; --i)
            u = (u << 8) | static_cast<std::uint8_t>(v.Data[static_cast<std::size_t>(i)]);
        return static_cast<std::int32_t>(u);
    }
    std::string ReadString(const std::string &Name) override
    {
        const TRawValue &v = Value(Name);
        if (v.Type != RegSz && v.Type != RegExpandSz)
            throw ERegistryError("Invalid data type for '" + Name + "'");
        return v.Data.substr(0, v.Data.find('\0'));
    }
    void WriteInteger(const std::string &Name, std::int32_t Value) override
    {
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[static_cast<std::size_t>(i)] = static_cast<char>(static_cast<std::uint32_t>(Value) >> (8 * i));
        Current(Name)[Name] = {RegDword, bytes};
    }
    void WriteString(const std::string &Name, const std::string &Value) override
    {
        Current(Name)[Name] = {RegSz, Value + '\0'};
    }

protected:
    std::string FOpen;

    std::map<std::string, TRawValue> &Current(const std::string &Name)
    {
        if (FOpen.empty())
            throw ERegistryError("No registry key is open for '" + Name + "'");
        return Keys[FOpen];
    }
    const TRawValue &Value(const std::string &Name)
    {
        auto &values = Current(Name);
        auto it = values.find(Name);
        if (it == values.end())
            throw ERegistryError("Invalid data type for '" + Name + "'");
        return it->second;
    }
};

// The values the reader and the writer use, per key, with the type each
// expects (a number or a text).
struct TKnownValue {
    std::string Name;
    bool Text;
};
using TKnownKeys = std::map<std::string, std::vector<TKnownValue>>;

// A registry in which every key opens and every value exists, except the keys
// named absent; it notes what is asked of it.
class TLearningRegistry : public IRegistry {
public:
    std::set<std::string> Absent;
    std::map<std::string, std::map<std::string, bool>> Seen; // key, value, text

    bool OpenKeyReadOnly(const std::string &Path) override { return Open(Path); }
    bool OpenKey(const std::string &Path, bool) override { return Open(Path); }
    void CloseKey() override { FOpen.clear(); }
    bool ValueExists(const std::string &) override { return true; }
    std::int32_t ReadInteger(const std::string &Name) override
    {
        Seen[FOpen].emplace(Name, false);
        return 1;
    }
    std::string ReadString(const std::string &Name) override
    {
        Seen[FOpen].emplace(Name, true);
        return "x";
    }
    void WriteInteger(const std::string &Name, std::int32_t) override { Seen[FOpen].emplace(Name, false); }
    void WriteString(const std::string &Name, const std::string &) override { Seen[FOpen].emplace(Name, true); }

private:
    std::string FOpen;
    bool Open(const std::string &Path)
    {
        FOpen.clear();
        if (Absent.count(Path))
            return false;
        FOpen = Path;
        Seen[Path];
        return true;
    }
};

TKnownKeys LearnValues()
{
    TLearningRegistry r;
    TKeyboardShortcutList list;
    // Every key present, then each key learnt so far missing in turn (the
    // main key's absence is what leads to the older version's keys).
    for (std::size_t pass = 0;; ++pass) {
        std::vector<std::string> keys;
        for (const auto &[key, values] : r.Seen)
            keys.push_back(key);
        if (pass > keys.size())
            break;
        r.Absent.clear();
        if (pass > 0)
            r.Absent.insert(keys[pass - 1]);
        TMainWindowSettings w;
        TAppSettings s;
        LoadSettings(r, w, s, list, "m/d/yyyy");
        SaveSettings(r, w, s, list, std::array<int, 4>{0, 0, 1, 1});
    }
    TKnownKeys known;
    for (const auto &[key, values] : r.Seen)
        for (const auto &[name, text] : values)
            known[key].push_back({name, text});
    return known;
}

const TKnownKeys &Known()
{
    static const TKnownKeys known = LearnValues();
    return known;
}

const std::int32_t OddNumbers[] = {0,       1,       -1,          2,          4,
                                   5,       8,       12,          255,        256,
                                   65535,   65536,   120000,      59999,      5400001,
                                   0x7FFF,  -32768,  0x00FFFFFF,  -0x1000000, std::numeric_limits<std::int32_t>::max(),
                                   std::numeric_limits<std::int32_t>::min()};

const char *const Texts[] = {
    "",
    "Ctrl+Shift+M",
    "Alt+F5",
    "Ctrl+",
    "Shift++",
    "None",
    "F0",
    "F25",
    "Num +",
    " ctrl+alt+del ",
    "yyyy-mm-dd",
    "dd/mm/yy",
    "m/d/yyyy",
    "dddd, mmmm d, yyyy 'at' h:nn am/pm",
    "\"unterminated",
    "'",
    "hh:mm:ss AM/PM",
    "am/pm",
    "a/p",
    "ddddddddddddddddddddddddddddddddddddddd",
    "C:\\Docs\\a.cvl",
    "Ctrl+Shift+A\t{ID}{TAB}{PASSWORD}\r\nAlt+F1\tkeys\r\n",
    "\t\r\n\r\r\n\t",
    "no tab\r\nCtrl+B\t",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "!@#$%^&*()_-+=[]|\\:;\"'<,>.?/~`",
};

TRawValue Number(std::int32_t V)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>(static_cast<std::uint32_t>(V) >> (8 * i));
    return {RegDword, bytes};
}

TRawValue Text(const std::string &S) { return {RegSz, S + '\0'}; }

TRawValue HostileValue(FuzzedDataProvider &In, bool IsText)
{
    switch (In.ConsumeIntegralInRange(0, 7)) {
    case 0: // the expected type, an odd value
        return IsText ? Text(Texts[In.ConsumeIntegralInRange<std::size_t>(0, std::size(Texts) - 1)])
                      : Number(OddNumbers[In.ConsumeIntegralInRange<std::size_t>(0, std::size(OddNumbers) - 1)]);
    case 1: // the expected type, any value
        return IsText ? Text(In.ConsumeRandomLengthString(2048)) : Number(In.ConsumeIntegral<std::int32_t>());
    case 2: // the other type
        return IsText ? Number(In.ConsumeIntegral<std::int32_t>()) : Text(In.ConsumeRandomLengthString(64));
    case 3: // a number of the wrong size
        return {RegDword, In.ConsumeRandomLengthString(8)};
    case 4: // another type altogether
    {
        static const std::uint32_t Types[] = {RegNone, RegBinary, RegDwordBigEndian, RegMultiSz, RegQword, 0xFFFFFFFF};
        return {Types[In.ConsumeIntegralInRange<std::size_t>(0, std::size(Types) - 1)], In.ConsumeRandomLengthString(64)};
    }
    case 5: // text without its NUL, or with NULs inside; an expandable one
        return {In.ConsumeBool() ? RegSz : RegExpandSz, In.ConsumeRandomLengthString(512)};
    case 6: // a long text
        return Text(std::string(In.ConsumeIntegralInRange<std::size_t>(256, 8192),
                                static_cast<char>(In.ConsumeIntegral<std::uint8_t>())));
    default: // the expected type, an ordinary value
        return IsText ? Text("Ctrl+Shift+L") : Number(In.ConsumeIntegralInRange<std::int32_t>(0, 500));
    }
}

// The window's restored rectangle as the window system would give it back,
// or none when the stored numbers make no rectangle.
std::optional<std::array<int, 4>> NormalRect(const TMainWindowSettings &W)
{
    const std::int64_t right = std::int64_t(W.Left) + W.Width, bottom = std::int64_t(W.Top) + W.Height;
    if (right > std::numeric_limits<int>::max() || right < std::numeric_limits<int>::min() ||
        bottom > std::numeric_limits<int>::max() || bottom < std::numeric_limits<int>::min())
        return std::nullopt;
    return std::array<int, 4>{W.Left, W.Top, static_cast<int>(right), static_cast<int>(bottom)};
}

// What the program does with the settings it read.
void UseSettings(const TAppSettings &S, const TKeyboardShortcutList &Shortcuts)
{
    for (const std::string *hotKey : {&S.ActivateHotKey, &S.LogonHotKey, &S.PasswordHotKey}) {
        const TShortCut value = TextToShortCut(*hotKey);
        std::uint16_t key;
        std::uint32_t modifiers;
        ShortCutToHotKey(value, key, modifiers);
        ShortCutToText(value);
    }
    for (int i = 0; i < Shortcuts.Count(); ++i)
        TextToShortCut(Shortcuts.GetItem(i)->HotKey);
    FormatDateTime(S.DateFormat, 46000.75);
    FormatDateTime(S.DateFormat, -693593);
    const std::string pool = BuildCharSet(S.DefaultUpperChars, S.DefaultLowerChars, S.DefaultDigitChars,
                                          S.DefaultSpecialChars, S.IsUpperChars, S.IsLowerChars,
                                          S.IsDigitChars, S.IsSpecialChars);
    auto fixed = [](unsigned char *Buffer, std::size_t Size) {
        for (std::size_t i = 0; i < Size; ++i)
            Buffer[i] = static_cast<unsigned char>(i * 37);
        return true;
    };
    GeneratePassword(static_cast<std::uint8_t>(ClampPasswordLength(S.DefaultPassLen)), pool, fixed);
}

struct TReading {
    TMainWindowSettings Window;
    TAppSettings Settings;
    TKeyboardShortcutList Shortcuts;
};

void Read(IRegistry &R, TReading &Into, int ScreenWidth, int ScreenHeight)
{
    Into.Window.ScreenWidth = ScreenWidth;
    Into.Window.ScreenHeight = ScreenHeight;
    LoadSettings(R, Into.Window, Into.Settings, Into.Shortcuts, "m/d/yyyy");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Known();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    FuzzedDataProvider in(Data, Size);
    const int screens[] = {1920, 640, 0, -1, std::numeric_limits<int>::max()};
    const int width = screens[in.ConsumeIntegralInRange<std::size_t>(0, std::size(screens) - 1)];
    const int height = screens[in.ConsumeIntegralInRange<std::size_t>(0, std::size(screens) - 1)];

    TRawRegistry stored;
    for (const auto &[key, values] : Known()) {
        if (in.ConsumeIntegralInRange(0, 3) == 0)
            continue; // the key is missing
        auto &into = stored.Keys[key];
        for (const TKnownValue &v : values)
            if (in.ConsumeIntegralInRange(0, 5) != 0)
                into[v.Name] = HostileValue(in, v.Text);
    }

    TReading first;
    Read(stored, first, width, height);
    UseSettings(first.Settings, first.Shortcuts);

    // Written back and read again, then written once more: both writings
    // hold the same values, but for a window position that the reading
    // brought onto the screen (read back, it stays where it is).
    auto rect = NormalRect(first.Window);
    if (!rect)
        return 0;
    TRawRegistry once;
    SaveSettings(once, first.Window, first.Settings, first.Shortcuts, rect);
    TReading second;
    Read(once, second, width, height);
    TRawRegistry twice;
    SaveSettings(twice, second.Window, second.Settings, second.Shortcuts, NormalRect(second.Window));
    TKeys moved = once.Keys;
    for (const char *name : {"MainFormLeft", "MainFormTop"})
        if (moved.count(SettingsKey) && twice.Keys.count(SettingsKey) && twice.Keys[SettingsKey].count(name))
            moved[SettingsKey][name] = twice.Keys[SettingsKey][name];
    if (moved != twice.Keys)
        std::abort();
    TReading third;
    Read(twice, third, width, height);
    TRawRegistry thrice;
    SaveSettings(thrice, third.Window, third.Settings, third.Shortcuts, NormalRect(third.Window));
    if (thrice.Keys != twice.Keys)
        std::abort();
    return 0;
}
