/*
 * Plays the system for tests: the script methods fill answer queues, refusals and starting state,
 * and the platform methods log what they are asked, then answer from that script and from small
 * models of the tray, atoms, hot keys, keyboard and front window. An answer has to be scripted
 * before the request that uses it, and queued answers are used up in order. Key events change
 * FKeyboard and may bring a scripted window to the front. TypedText parses the key entries of FLog
 * back into characters, so the wording written by SendKeyEvent and SendUnicodeKeyEvent is a format
 * that it depends on.
 */
#include "support/PlatformRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace corvale::test {

namespace {

// Digits is a minimum, padded with zeros after the "0x": 7 gives "0x07", while 0xC000 still gives
// all four digits, "0xC000".
std::string Hex(std::uint32_t Value, int Digits = 2)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", Digits, Value);
    return text;
}

std::string Decimal(std::uintptr_t Value) { return std::to_string(Value); }

// The trailing window of an entry, when the call named one.
std::string WindowSuffix(TWindowHandle Wnd)
{
    return Wnd == NoWindow ? "" : " wnd=" + Decimal(HandleValue(Wnd));
}

// Only the fields named in Flags are written, so a value left over in an unflagged field does not
// reach the log.
std::string IconFields(const TNotifyIconRecord &Icon)
{
    std::string fields;
    if (Icon.Flags & nifIcon)
        fields += " icon=" + Decimal(HandleValue(Icon.Icon));
    if (Icon.Flags & nifTip)
        fields += " tip=" + Icon.Tip;
    if (Icon.Flags & nifMessage)
        fields += " msg=" + Hex(Icon.CallbackMessage, 4);
    return fields;
}

// A UTF-16 unit as the log writes it.
std::string UnitText(char16_t Unit)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(Unit));
    return text;
}

// Windows-1252's characters 0x80 to 0x9F; its other bytes are Latin-1's.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t Cp1252(char Ch)
{
    // char may be signed, so the byte is made unsigned before it is compared and used as an index.
    // 0x80 then takes entry 0 of the table, 0x20AC, while 0xE9 is outside the range and stays
    // 0xE9.
    const auto byte = static_cast<unsigned char>(Ch);
    return byte >= 0x80 && byte < 0xA0 ? Cp1252High[byte - 0x80] : byte;
}

constexpr std::uint8_t packetKey = 0xE7; // the virtual key of a Unicode keystroke

std::string Upper(std::string Text)
{
    // toupper is defined only for unsigned char values and EOF, hence the cast for bytes above
    // 0x7F.
    for (char &c : Text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return Text;
}

} // namespace

PlatformRecorder::PlatformRecorder() : FPrevious(InstallPlatform(this)) {}

// Puts back what was installed at construction, so nested recorders must end in the reverse order
// of their creation.
PlatformRecorder::~PlatformRecorder() { InstallPlatform(FPrevious); }

// --- Script ---

PlatformRecorder &PlatformRecorder::AnswerShell(std::intptr_t Code)
{
    FShellAnswers.push_back(Code);
    return *this;
}

PlatformRecorder &PlatformRecorder::SetShellMajorVersion(std::uint32_t Version)
{
    FShellVersion = Version;
    return *this;
}

PlatformRecorder &PlatformRecorder::RefuseTrayAdd()
{
    FRefuseTrayAdd = true;
    return *this;
}

PlatformRecorder &PlatformRecorder::RefuseAtom(const std::string &Name)
{
    // Stored in upper case because AddGlobalAtom looks names up that way.
    FRefusedAtoms.insert(Upper(Name));
    return *this;
}

PlatformRecorder &PlatformRecorder::HoldHotKey(std::uint32_t Modifiers, std::uint32_t VirtualKey)
{
    FHeldKeys.insert({Modifiers, VirtualKey});
    return *this;
}

PlatformRecorder &PlatformRecorder::ScriptKeyScan(char Ch, std::int16_t Code)
{
    FKeyScans[Ch] = Code;
    return *this;
}

PlatformRecorder &PlatformRecorder::ScriptCharacter(std::string Bytes, std::u16string Units)
{
    // Scripting the same Bytes again replaces their earlier units.
    FCharacters[std::move(Bytes)] = std::move(Units);
    return *this;
}

PlatformRecorder &PlatformRecorder::RefuseUnicodeKeys(bool Refuse)
{
    FRefuseUnicodeKeys = Refuse;
    return *this;
}

PlatformRecorder &PlatformRecorder::ScriptScanCode(std::uint32_t VirtualKey, std::uint32_t ScanCode)
{
    FScanCodes[VirtualKey] = ScanCode;
    return *this;
}

PlatformRecorder &PlatformRecorder::PutInFront(TWindowHandle Wnd)
{
    FForeground = Wnd;
    return *this;
}

PlatformRecorder &PlatformRecorder::PutInFrontAfterKeyEvents(std::size_t Count, TWindowHandle Wnd)
{
    // Zero takes effect at once and is never stored: CountKeyEvent decrements before it compares,
    // so a stored 0 would wrap round to a huge count. A later call with a non-zero Count replaces
    // a change still pending.
    if (Count == 0)
        FForeground = Wnd;
    else
        FFrontAfterKeys.emplace(Count, Wnd);
    return *this;
}

PlatformRecorder &PlatformRecorder::RefuseForeground(bool Refuse)
{
    FRefuseForeground = Refuse;
    return *this;
}

PlatformRecorder &PlatformRecorder::SetClipboardContent(std::optional<std::string> Text)
{
    FClipboard = std::move(Text);
    return *this;
}

PlatformRecorder &PlatformRecorder::HtmlHelpMissing()
{
    FHelpMissing = true;
    return *this;
}

PlatformRecorder &PlatformRecorder::AnswerHelp(TWindowHandle Wnd)
{
    FHelpAnswer = Wnd;
    return *this;
}

PlatformRecorder &PlatformRecorder::AnswerFileDialog(std::optional<std::string> FileName)
{
    FFileAnswers.push_back(std::move(FileName));
    return *this;
}

PlatformRecorder &PlatformRecorder::AnswerColorDialog(std::optional<TColorDialogAnswer> Answer)
{
    FColorAnswers.push_back(std::move(Answer));
    return *this;
}

PlatformRecorder &PlatformRecorder::SetTickCount(std::uint32_t Ticks)
{
    FTicks = Ticks;
    return *this;
}

PlatformRecorder &PlatformRecorder::StartClock(TDateTime Moment)
{
    // FClockInstalled is built on the clock held in FClock, so it ends before emplace destroys
    // that clock on a second call, and is made anew afterwards.
    FClockInstalled.reset();
    FClock.emplace(Moment);
    FClockInstalled.emplace(*FClock);
    return *this;
}

PlatformRecorder &PlatformRecorder::AdvanceTime(std::uint32_t Milliseconds)
{
    FTicks += Milliseconds; // wraps as the system's count does
    // The clock advances by a fraction of a day: 21600000 ms is 0.25. The divisor is floating
    // point, since an integer division would turn every step shorter than a day into 0.
    if (FClock)
        FClock->Advance(Milliseconds / 86400000.0);
    return *this;
}

// --- Sound and shell ---

bool PlatformRecorder::PlayWaveFile(const std::string &FileName)
{
    Add("sound.play " + FileName);
    return true;
}

void PlatformRecorder::Beep(unsigned Kind) { Add("sound.beep " + std::to_string(Kind)); }

std::intptr_t PlatformRecorder::Execute(TWindowHandle Parent, const std::string &Verb,
                                        const std::string &File, const std::string &Parameters,
                                        const std::string &Directory, std::int32_t ShowCommand)
{
    std::string entry = "shell." + (Verb.empty() ? std::string("default") : Verb) + " " + File;
    if (!Parameters.empty())
        entry += " params=" + Parameters;
    if (!Directory.empty())
        entry += " dir=" + Directory;
    entry += " show=" + std::to_string(ShowCommand) + WindowSuffix(Parent);
    // Logged before an answer is chosen, so an execution scripted to fail appears in the log as
    // well.
    Add(entry);
    if (FShellAnswers.empty())
        return 42;
    std::intptr_t code = FShellAnswers.front();
    FShellAnswers.pop_front();
    return code;
}

// --- Notification area ---

bool PlatformRecorder::AddIcon(const TNotifyIconRecord &Icon)
{
    // The attempt is logged even when it is then refused.
    Add("tray.add " + Decimal(Icon.Id) + IconFields(Icon) + WindowSuffix(Icon.Wnd));
    // An icon is known by its Id alone; a second add with the same Id fails even for another
    // window. RefuseTrayAdd holds for the rest of the recorder's life.
    if (FRefuseTrayAdd || FTrayIcons.count(Icon.Id))
        return false;
    FTrayIcons[Icon.Id] = Icon;
    return true;
}

bool PlatformRecorder::ModifyIcon(const TNotifyIconRecord &Icon)
{
    const std::string id = Decimal(Icon.Id);
    // nifInfo decides the form of the entry. With it, an empty Info text means hiding the balloon,
    // and any icon, tip or message change in the same record is not logged.
    if (!(Icon.Flags & nifInfo))
        Add("tray.modify " + id + IconFields(Icon));
    else if (Icon.Info.empty())
        Add("tray.balloon.hide " + id);
    else
        Add("tray.balloon " + id + " " + Icon.InfoTitle + "|" + Icon.Info +
            " timeout=" + std::to_string(Icon.TimeoutMs) + " kind=" + std::to_string(Icon.InfoFlags));
    // Modifying an icon that was not added fails, but only after it was logged.
    auto found = FTrayIcons.find(Icon.Id);
    if (found == FTrayIcons.end())
        return false;
    // The record is stored as passed, whatever its Flags name, so TrayIcons() shows the last
    // request and not a merge of several.
    found->second = Icon;
    return true;
}

bool PlatformRecorder::DeleteIcon(const TNotifyIconRecord &Icon)
{
    Add("tray.delete " + Decimal(Icon.Id));
    return FTrayIcons.erase(Icon.Id) > 0;
}

// --- Hot keys and atoms ---

std::uint16_t PlatformRecorder::AddGlobalAtom(const std::string &Name)
{
    // The log keeps the name as the caller wrote it; only the lookup ignores case.
    Add("atom.add " + Name);
    const std::string key = Upper(Name); // atom names ignore case
    if (FRefusedAtoms.count(key))
        return 0;
    // A name already present yields the same atom with one more reference. Adding "Foo" and then
    // "FOO" to a new recorder gives 0xC000 twice and a count of 2, so two deletions are needed to
    // free it.
    auto found = FAtoms.find(key);
    if (found != FAtoms.end()) {
        ++found->second.second;
        return found->second.first;
    }
    // Numbers only count upwards; a name freed and added again gets a new atom.
    std::uint16_t atom = FNextAtom++;
    FAtoms[key] = {atom, 1};
    return atom;
}

void PlatformRecorder::DeleteGlobalAtom(std::uint16_t Atom)
{
    Add("atom.delete " + Decimal(Atom));
    // The map is keyed by name, so the atom is searched for by its number. An unknown atom is
    // logged and changes nothing.
    for (auto it = FAtoms.begin(); it != FAtoms.end(); ++it) {
        if (it->second.first == Atom) {
            if (--it->second.second == 0)
                FAtoms.erase(it);
            // Leaving here is needed as well as quick: erase has invalidated the iterator that the
            // loop would advance.
            return;
        }
    }
}

bool PlatformRecorder::RegisterKey(TWindowHandle Wnd, std::int32_t Id, std::uint32_t Modifiers,
                                   std::uint32_t VirtualKey)
{
    Add("hotkey.register " + std::to_string(Id) + " " + Hex(Modifiers, 1) + " " + Hex(VirtualKey) +
        WindowSuffix(Wnd));
    const std::pair<std::uint32_t, std::uint32_t> combination{Modifiers, VirtualKey};
    if (FHeldKeys.count(combination))
        return false;
    // The combination may be taken only once, under whatever id, so even repeating a registration
    // with its own id fails until UnregisterKey frees it.
    for (const auto &[id, taken] : FHotKeys)
        if (taken == combination)
            return false;
    // An id registered again with a different, free combination moves to it, which releases the
    // earlier one.
    FHotKeys[Id] = combination;
    return true;
}

bool PlatformRecorder::UnregisterKey(TWindowHandle Wnd, std::int32_t Id)
{
    Add("hotkey.unregister " + std::to_string(Id) + WindowSuffix(Wnd));
    return FHotKeys.erase(Id) > 0;
}

// --- Keyboard ---

void PlatformRecorder::SendKeyEvent(std::uint8_t VirtualKey, std::uint8_t ScanCode, std::uint32_t Flags)
{
    const bool up = Flags & keyUp;
    std::string entry = std::string(up ? "keys.up " : "keys.down ") + Hex(VirtualKey);
    // A scan code of 0 counts as none and is left out of the entry.
    if (ScanCode)
        entry += " scan=" + Hex(ScanCode);
    if (Flags & keyExtended)
        entry += " ext";
    Add(entry);
    // The key's state changes before the event is counted, so a window brought to the front by
    // this event arrives after the key has taken effect.
    PressState(VirtualKey, up);
    CountKeyEvent();
}

bool PlatformRecorder::SendUnicodeKeyEvent(char16_t Unit, std::uint32_t Flags)
{
    const bool up = Flags & keyUp;
    Add(std::string(up ? "keys.up " : "keys.down ") + UnitText(Unit) +
        (FRefuseUnicodeKeys ? " refused" : ""));
    // A refused keystroke leaves the keyboard state alone, yet it is logged above and counted
    // below, so it also moves a scripted window change closer.
    if (!FRefuseUnicodeKeys)
        PressState(packetKey, up);
    CountKeyEvent();
    return !FRefuseUnicodeKeys;
}

void PlatformRecorder::PressState(std::uint8_t VirtualKey, bool Up)
{
    // Bit 7 means held, bit 0 is the toggle. From 0, a press gives 0x81 and the release 0x01; the
    // next press gives 0x80 and its release 0. A repeated press without a release flips the toggle
    // too.
    std::uint8_t &state = FKeyboard[VirtualKey];
    if (Up)
        state &= 0x7F;
    else
        state = static_cast<std::uint8_t>((state | 0x80) ^ 0x01); // a press flips the toggle
}

void PlatformRecorder::CountKeyEvent()
{
    // The change happens once: with a count of 2, the first event leaves 1, the second reaches 0,
    // sets the window and clears the pending change. The switch itself is not logged.
    if (FFrontAfterKeys && --FFrontAfterKeys->first == 0) {
        FForeground = FFrontAfterKeys->second;
        FFrontAfterKeys.reset();
    }
}

std::vector<std::uint8_t> PlatformRecorder::KeysDown() const
{
    std::vector<std::uint8_t> keys;
    // Read from FKeyboard and not from the log, so ClearLog does not affect it, and keys set
    // through WriteKeyboardState count as well.
    for (std::size_t key = 0; key < FKeyboard.size(); ++key)
        if (FKeyboard[key] & 0x80)
            keys.push_back(static_cast<std::uint8_t>(key));
    return keys;
}

std::int16_t PlatformRecorder::KeyScan(char Ch)
{
    auto found = FKeyScans.find(Ch);
    return found != FKeyScans.end() ? found->second : UsKeyScan(Ch);
}

// Returns how many bytes of Text the character takes up, or 0 when there is none, in which case
// Character is left untouched.
std::size_t PlatformRecorder::CharacterUnits(std::string_view Text, TUtf16Character &Character)
{
    if (Text.empty())
        return 0;
    // The longest scripted character Text begins with, else one byte.
    const std::pair<const std::string, std::u16string> *scripted = nullptr;
    // An empty key would match every text and is skipped. With "a" and "ab" both scripted, "abc"
    // yields the units of "ab" and the result 2.
    for (const auto &entry : FCharacters)
        if (!entry.first.empty() && Text.substr(0, entry.first.size()) == entry.first &&
            (!scripted || entry.first.size() > scripted->first.size()))
            scripted = &entry;
    // Kept in a named variable because the view below may point at it.
    const char16_t single = Cp1252(Text[0]);
    const std::u16string_view units =
        scripted ? std::u16string_view(scripted->second) : std::u16string_view(&single, 1);
    // A character scripted with no units, or with more than Character can hold, is reported as no
    // character.
    if (units.empty() || units.size() > Character.Units.size())
        return 0;
    Character.Count = units.size();
    std::copy(units.begin(), units.end(), Character.Units.begin());
    return scripted ? scripted->first.size() : 1;
}

std::uint32_t PlatformRecorder::MapKey(std::uint32_t Code, std::uint32_t MapType)
{
    auto found = FScanCodes.find(Code);
    // Scripted scan codes answer map type 0 only; other types get 0.
    return MapType == 0 && found != FScanCodes.end() ? found->second : 0;
}

std::int16_t PlatformRecorder::KeyState(std::int32_t VirtualKey)
{
    if (VirtualKey < 0 || VirtualKey > 255)
        return 0;
    std::uint8_t state = FKeyboard[static_cast<std::size_t>(VirtualKey)];
    // A held key sets the high bits so that the result is negative: state 0x81 gives 0xFF81, which
    // is -127, and a released key with its toggle on gives 1.
    return static_cast<std::int16_t>(((state & 0x80) ? 0xFF80 : 0) | (state & 0x01));
}

bool PlatformRecorder::ReadKeyboardState(TKeyboardState &State)
{
    State = FKeyboard;
    return true;
}

bool PlatformRecorder::WriteKeyboardState(const TKeyboardState &State)
{
    std::string entry = "keys.state";
    // The comparison needs the old state, so FKeyboard is replaced only after the entry is built.
    // Writing an identical state logs a bare "keys.state".
    for (std::size_t key = 0; key < State.size(); ++key)
        if (State[key] != FKeyboard[key])
            entry += " " + Hex(static_cast<std::uint32_t>(key)) + "=" + Hex(State[key]);
    Add(entry);
    FKeyboard = State;
    return true;
}

// Replays the log from its start with no modifier held. Modifiers set through WriteKeyboardState
// are not seen, nor is a Shift pressed before ClearLog. KeyScan is asked now, so the script in
// force at this call decides the reading.
std::string PlatformRecorder::TypedText()
{
    constexpr unsigned shiftKey = 0x10, controlKey = 0x11, altKey = 0x12;
    unsigned modifiers = 0; // KeyScan's high byte: 1 Shift, 2 Control, 4 Alt
    std::string typed;
    std::u16string units; // of the Unicode keystrokes' character so far
    auto unitsTyped = [&] {
        // The code page's bytes for the units: a scripted character, else
        // the one byte that gives them.
        std::optional<std::string> bytes;
        // If several scripted characters share the same units, the last in the map's byte order is
        // used.
        for (const auto &[characterBytes, characterUnits] : FCharacters)
            if (characterUnits == units)
                bytes = characterBytes;
        for (int c = 0; c < 256 && !bytes && units.size() == 1; ++c)
            if (Cp1252(static_cast<char>(c)) == units[0])
                bytes = std::string(1, static_cast<char>(c));
        // No bytes give these units, so each is written out on its own, such as "{U+4E2D}".
        if (!bytes) {
            bytes.emplace();
            for (const char16_t unit : units)
                *bytes += "{" + UnitText(unit) + "}";
        }
        typed += *bytes;
        units.clear();
    };
    for (const std::string &entry : FLog) {
        const bool down = entry.rfind("keys.down ", 0) == 0;
        if (!down && entry.rfind("keys.up ", 0) != 0)
            continue;
        const std::size_t unitAt = entry.find(" U+");
        if (unitAt != std::string::npos) {
            // Only presses that were taken add text; releases and refused units are passed over.
            if (down && entry.find(" refused") == std::string::npos) {
                // Skips the three characters " U+"; stoul then reads the hexadecimal digits that
                // follow.
                units += static_cast<char16_t>(std::stoul(entry.substr(unitAt + 3), nullptr, 16));
                // The first half of a surrogate pair waits for the second, so that 0xD83D and
                // 0xDE00 are looked up together as one character.
                if (units.back() < 0xD800 || units.back() > 0xDBFF) // not the first of a surrogate pair
                    unitsTyped();
            }
            continue;
        }
        // An ordinary key event, even a release, ends a pair that never got its second half; the
        // lone unit is written before the key is handled.
        if (!units.empty())
            unitsTyped();
        // stoul accepts the "0x" and stops at the next blank, so "keys.down 0x41 scan=0x1E" gives
        // 0x41.
        const unsigned key = std::stoul(entry.substr(entry.find(' ') + 1), nullptr, 16);
        const unsigned bit = key == shiftKey ? 1 : key == controlKey ? 2 : key == altKey ? 4 : 0;
        if (bit) {
            modifiers = down ? modifiers | bit : modifiers & ~bit;
            continue;
        }
        if (!down)
            continue;
        // Built in the layout of KeyScan's answers so that the two compare directly: Shift with
        // key 0x41 is 0x141, which the default layout gives for 'A'.
        const auto code = static_cast<std::int16_t>(modifiers << 8 | key);
        std::optional<char> found;
        // Printable characters first, so that a key reads as what it shows.
        for (int c = 32; c < 288 && !found; ++c) {
            // Counting on past 255 wraps to the control characters 0 to 31, so they are tried
            // last: 265 stands for 9, Tab.
            const char ch = static_cast<char>(c < 256 ? c : c - 256);
            if (KeyScan(ch) == code)
                found = ch;
        }
        typed += found ? std::string(1, *found) : "{" + Hex(key) + "}";
    }
    // The log may end in the middle of a surrogate pair.
    if (!units.empty())
        unitsTyped();
    return typed;
}

// The low byte of the answer is the virtual key and the high byte the modifiers: 'a' gives 0x41,
// 'A' gives 0x141.
std::int16_t PlatformRecorder::UsKeyScan(char Ch)
{
    const auto c = static_cast<unsigned char>(Ch);
    constexpr std::int16_t shift = 0x100;
    if (c >= 'a' && c <= 'z')
        return static_cast<std::int16_t>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
        return static_cast<std::int16_t>(shift | c);
    if (c >= '0' && c <= '9')
        return static_cast<std::int16_t>(c);
    // The shifted digit row, then the punctuation keys plain and shifted.
    static constexpr char digitRow[] = ")!@#$%^&*(";
    // The position in digitRow is the digit: '%' is at 5 and gives 0x135. The bound of 10 leaves
    // out the string's terminator, which would otherwise match a NUL character.
    for (int i = 0; i < 10; ++i)
        if (Ch == digitRow[i])
            return static_cast<std::int16_t>(shift | ('0' + i));
    static constexpr struct {
        char Plain, Shifted;
        std::int16_t Key;
    } punctuation[] = {{';', ':', 0xBA},  {'=', '+', 0xBB}, {',', '<', 0xBC}, {'-', '_', 0xBD},
                       {'.', '>', 0xBE},  {'/', '?', 0xBF}, {'`', '~', 0xC0}, {'[', '{', 0xDB},
                       {'\\', '|', 0xDC}, {']', '}', 0xDD}, {'\'', '"', 0xDE}};
    // Each key serves two characters: '/' gives 0xBF and '?' gives 0x1BF.
    for (const auto &p : punctuation) {
        if (Ch == p.Plain)
            return p.Key;
        if (Ch == p.Shifted)
            return static_cast<std::int16_t>(shift | p.Key);
    }
    switch (Ch) {
    case ' ':
        return 0x20;
    case '\t':
        return 0x09;
    case '\b':
        return 0x08;
    case '\r':
        return 0x0D;
    case '\n':
        return 0x20D; // Control+Enter
    default:
        return NoKeyScan;
    }
}

// --- Foreground window and clipboard ---

bool PlatformRecorder::SetForeground(TWindowHandle Wnd)
{
    Add("foreground.set " + Decimal(HandleValue(Wnd)));
    // A refused request stays in the log, but the window in front does not change.
    if (FRefuseForeground)
        return false;
    FForeground = Wnd;
    return true;
}

bool PlatformRecorder::WaitForeground(TWindowHandle Wnd, std::uint32_t TimeoutMs)
{
    Add("foreground.wait " + Decimal(HandleValue(Wnd)));
    // Answers at once from the present state: TimeoutMs is not used and the tick count does not
    // move.
    return FForeground == Wnd;
}

bool PlatformRecorder::SetClipboardText(std::string_view Text)
{
    Add("clipboard.set " + std::string(Text));
    FClipboard = std::string(Text);
    return true;
}

void PlatformRecorder::ShowMessageBox(TWindowHandle Owner, const std::string &Caption,
                                      const std::string &Text)
{
    Add("msgbox.ok " + Caption + "|" + Text + WindowSuffix(Owner));
}

// --- Help ---

bool PlatformRecorder::HtmlHelpAvailable()
{
    if (FHelpMissing)
        return false;
    // Asking counts as loading the control, so a question alone makes a later UnloadHtmlHelp log
    // its entry.
    FHelpLoaded = true;
    return true;
}

TWindowHandle PlatformRecorder::CallHtmlHelp(TWindowHandle Wnd, const std::string &File,
                                             std::uint32_t Command, std::uintptr_t Data)
{
    // Goes through HtmlHelpAvailable so that the call marks the control as loaded. When it is
    // missing, nothing is logged.
    if (!HtmlHelpAvailable())
        return NoWindow;
    std::string entry;
    // Data is a number for a context, a text for a keyword or topic, and a
    // system structure for a popup, which is not read here.
    const char *text = reinterpret_cast<const char *>(Data);
    switch (Command) {
    case hhHelpContext:
        entry = "help.context";
        break;
    case hhDisplayToc:
        entry = "help.toc";
        break;
    case hhDisplayIndex:
        entry = "help.index";
        break;
    case hhDisplayTopic:
        entry = "help.topic";
        break;
    case hhDisplayTextPopup:
        entry = "help.popup";
        break;
    case hhCloseAll:
        entry = "help.closeall";
        break;
    default:
        entry = "help." + Hex(Command);
        break;
    }
    if (!File.empty())
        entry += " " + File;
    // Data is followed as a pointer for these two commands only; null or an empty text adds
    // nothing. A context number is written even when 0, a popup's Data never, and that of other
    // commands only when not 0. Context 12 in a.chm reads "help.context a.chm 12".
    if (Command == hhDisplayIndex || Command == hhDisplayTopic) {
        if (text && *text)
            entry += " " + std::string(text);
    } else if (Command == hhHelpContext || (Command != hhDisplayTextPopup && Data != 0)) {
        entry += " " + Decimal(Data);
    }
    Add(entry + WindowSuffix(Wnd));
    return FHelpAnswer;
}

void PlatformRecorder::UnloadHtmlHelp()
{
    // Without a loaded control nothing is logged, so each "help.unload" stands for a real
    // unloading.
    if (!FHelpLoaded)
        return;
    Add("help.unload");
    FHelpLoaded = false;
}

// --- Dialogs ---

std::optional<std::string> PlatformRecorder::ExecuteFileDialog(const TFileDialogRequest &Request)
{
    std::string entry = Request.Kind == TFileDialogKind::fdSave ? "dialog.save" : "dialog.open";
    if (!Request.Title.empty())
        entry += " " + Request.Title;
    if (!Request.FileName.empty())
        entry += " name=" + Request.FileName;
    Add(entry + WindowSuffix(Request.Owner));
    // Kept before an answer is looked for, so LastFileDialog() shows the request even when the
    // script has run out.
    FLastFileDialog = Request;
    if (FFileAnswers.empty()) {
        // ADD_FAILURE marks the test as failed without ending it, so a value must still be
        // returned.
        ADD_FAILURE() << "no scripted answer for " << entry;
        return std::nullopt;
    }
    // Copied out first, because pop_front destroys the element that front refers to.
    std::optional<std::string> answer = FFileAnswers.front();
    FFileAnswers.pop_front();
    return answer;
}

std::optional<TColorDialogAnswer> PlatformRecorder::ExecuteColorDialog(const TColorDialogRequest &Request)
{
    const std::string entry =
        "dialog.color " + Hex(static_cast<std::uint32_t>(Request.Color), 6) + WindowSuffix(Request.Owner);
    Add(entry);
    FLastColorDialog = Request;
    if (FColorAnswers.empty()) {
        ADD_FAILURE() << "no scripted answer for " << entry;
        return std::nullopt;
    }
    std::optional<TColorDialogAnswer> answer = FColorAnswers.front();
    FColorAnswers.pop_front();
    return answer;
}

} // namespace corvale::test
