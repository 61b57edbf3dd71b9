// One real check of each of the system's platform implementations under Wine.
// The file and colour dialogs are modal: a thread timer presses their buttons
// from inside their own message loop.
#include "platform/Platform.h"

#include <windows.h>

#include <mmsystem.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace corvale;

namespace {

// Calls the real Win32 platform layer and checks its effect with direct system calls or in a
// window of the test's own. Keys and hot keys are collected by KeyWindow while Pump runs this
// thread's message loop. A modal dialog blocks the test inside its own loop, so a thread timer set
// beforehand finds the dialog, records it in globals and presses a button; those globals must be
// reset before each dialog. The tests use the one clipboard, keyboard and foreground window of the
// session, so they must not run side by side.
TWindowHandle Handle(HWND Wnd) { return TWindowHandle{reinterpret_cast<std::uintptr_t>(Wnd)}; }

// The path comes back with a trailing backslash, so callers append a file name directly.
std::string TempFolder()
{
    char path[MAX_PATH];
    GetTempPathA(MAX_PATH, path);
    return path;
}

// A plain top-level window that counts the key-down messages it receives.
class KeyWindow {
public:
    KeyWindow()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "CorvalePlatformTest";
        // The class stays registered for the whole process. A second KeyWindow's call fails, which
        // does no harm as the class is already there, so the result is not checked.
        RegisterClassA(&wc);
        FWnd = CreateWindowExA(0, wc.lpszClassName, "Platform test", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100,
                               nullptr, nullptr, wc.hInstance, nullptr);
        // Set only once the window exists, so messages handled during creation find a null
        // pointer; that is why Proc tests it.
        SetWindowLongPtrA(FWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    // Runs while the vectors are still alive, so messages sent during destruction can still reach
    // the object.
    ~KeyWindow() { DestroyWindow(FWnd); }
    HWND Wnd() const { return FWnd; }
    std::vector<WPARAM> KeysDown;
    std::vector<WPARAM> HotKeys;

private:
    static LRESULT CALLBACK Proc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
    {
        // For a key message WParam is the virtual key, for a hot-key message the id under which
        // the keys were registered; each kind goes to its own list.
        if (Msg == WM_KEYDOWN || Msg == WM_HOTKEY)
            if (auto *self = reinterpret_cast<KeyWindow *>(GetWindowLongPtrA(Wnd, GWLP_USERDATA)))
                (Msg == WM_KEYDOWN ? self->KeysDown : self->HotKeys).push_back(WParam);
        return DefWindowProcA(Wnd, Msg, WParam, LParam);
    }
    HWND FWnd;
};

// Handles this thread's messages for about the given time. The body runs at least once, so even 0
// empties the queue, and the unsigned subtraction stays right when the tick count wraps.
void Pump(DWORD Milliseconds)
{
    const DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // Gives up the processor between rounds, so waiting does not become a busy loop.
        Sleep(10);
    } while (GetTickCount() - start < Milliseconds);
}

// Presses a button of the first dialog box this thread shows.
int ButtonToPress = IDCANCEL;
// Stays null until the timer has found a dialog, which lets a test tell a dialog that was answered
// from one that did not open.
HWND DialogPressed = nullptr;
std::string DialogTitle;

// Stops at the first visible window of the system's dialog class and hands it back through the
// pointer in the second parameter. A dialog that exists but is not shown yet is passed over and
// found on a later tick.
BOOL CALLBACK FindDialog(HWND Wnd, LPARAM Found)
{
    // Longer class names are cut to fit, which cannot make them equal to the short name compared
    // here.
    char cls[16];
    if (IsWindowVisible(Wnd) && GetClassNameA(Wnd, cls, sizeof cls) && std::string(cls) == "#32770") {
        *reinterpret_cast<HWND *>(Found) = Wnd;
        return FALSE;
    }
    return TRUE;
}

// For a thread timer that waits for a dialog box: the first one this thread
// shows, once it is there, and then the timer stops; null until then.
HWND TakeShownDialog(UINT_PTR Timer)
{
    HWND dialog = nullptr;
    // Only this thread's windows are searched, so dialogs of other programs are left alone.
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
    // The timer ends with the first find; another tick could otherwise take the same dialog again,
    // or the next one.
    if (dialog)
        KillTimer(nullptr, Timer);
    return dialog;
}

std::string WindowText(HWND Wnd)
{
    // Zero-filled, so a failed call gives an empty string; a text longer than 255 characters is
    // cut.
    char text[256] = {};
    GetWindowTextA(Wnd, text, sizeof text);
    return text;
}

// Called from the dialog's own message loop, which dispatches the timer's messages while the test
// waits in the call that opened it.
void CALLBACK PressButton(HWND, UINT, UINT_PTR Timer, DWORD)
{
    HWND dialog = TakeShownDialog(Timer);
    if (!dialog)
        return;
    DialogPressed = dialog;
    DialogTitle = WindowText(dialog);
    // Posts the message a clicked button would give its dialog. It is posted and not sent so that
    // this callback returns before the dialog closes.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(ButtonToPress, BN_CLICKED), 0);
}

// Arms the timer for the next dialog; a safety net closes it if the button
// did not.
struct PressNextDialog {
    explicit PressNextDialog(int Button)
    {
        // The globals are set before the timer starts, as the callback reads them and has no
        // parameter of its own for them.
        ButtonToPress = Button;
        DialogPressed = nullptr;
        // Without a window the system chooses the timer's id, so the returned value has to be kept
        // for stopping it.
        FTimer = SetTimer(nullptr, 0, 100, PressButton);
    }
    // Usually the callback has stopped the timer already and this does nothing; it matters when no
    // dialog appeared, as a live timer would press a button in a later test.
    ~PressNextDialog() { KillTimer(nullptr, FTimer); }
    UINT_PTR FTimer;
};

// A wave file of silence: 8 kHz, 8 bits, mono.
void WriteSilentWave(const std::string &Path, int Seconds)
{
    // At one byte per sample the count is also the size of the data: 3 seconds give 24000 bytes.
    const std::uint32_t samples = 8000u * static_cast<std::uint32_t>(Seconds);
    std::ofstream out(Path, std::ios::binary);
    // Numbers are written as they lie in memory, which on Windows is the little-endian order that
    // wave files use.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char *>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char *>(&v), 2); };
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes for "WAVE", 8 + 16 for the format chunk and
    // 8 for the data header make 36, so 24000 samples give 24036.
    u32(36 + samples);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);    // PCM
    u16(1);    // mono
    u32(8000); // samples per second
    u32(8000); // bytes per second
    u16(1);    // block align
    u16(8);    // bits per sample
    out.write("data", 4);
    u32(samples);
    // Samples of 8 bits are unsigned with their middle at 0x80, so this value is silence and 0
    // would not be.
    std::string silence(samples, '\x80');
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

} // namespace

TEST(Win32Platform, IsTheDefaultAndGivesWayToAnInstalledOne)
{
    EXPECT_EQ(&Platform(), &SystemPlatform());
    // Forwards each service to the system's platform, since the test compares only which object is
    // in charge.
    struct Other : IPlatform {
        ISound &Sound() override { return SystemPlatform().Sound(); }
        IShell &Shell() override { return SystemPlatform().Shell(); }
        INotificationArea &NotificationArea() override { return SystemPlatform().NotificationArea(); }
        IHotKeys &HotKeys() override { return SystemPlatform().HotKeys(); }
        IKeyboard &Keyboard() override { return SystemPlatform().Keyboard(); }
        IForegroundWindow &Foreground() override { return SystemPlatform().Foreground(); }
        IClipboard &Clipboard() override { return SystemPlatform().Clipboard(); }
        IMessageBoxes &MessageBoxes() override { return SystemPlatform().MessageBoxes(); }
        IHtmlHelp &Help() override { return SystemPlatform().Help(); }
        IFileDialogs &FileDialogs() override { return SystemPlatform().FileDialogs(); }
        IColorDialog &ColorDialog() override { return SystemPlatform().ColorDialog(); }
        ITickCount &Ticks() override { return SystemPlatform().Ticks(); }
    } other;
    // The call returns the platform installed before it, which is null while the default is in
    // use.
    EXPECT_EQ(InstallPlatform(&other), nullptr);
    EXPECT_EQ(&Platform(), &other);
    // Null brings the default back. It must happen before the test ends, because other is a local
    // object.
    EXPECT_EQ(InstallPlatform(nullptr), &other);
    EXPECT_EQ(&Platform(), &SystemPlatform());
}

TEST(Win32Platform, AtomAndHotKeyRegisteredAndUnregistered)
{
    IHotKeys &keys = SystemPlatform().HotKeys();
    KeyWindow window;
    const TWindowHandle wnd = Handle(window.Wnd());

    std::uint16_t atom = keys.AddGlobalAtom("CorvalePlatformTestHK0");
    // Atoms made from strings lie from 0xC000 upwards and a failure gives 0, so this one
    // comparison covers both.
    ASSERT_GE(atom, 0xC000);
    char name[64] = {};
    // Read back through the system call, so the check does not rest on the class under test.
    GlobalGetAtomNameA(atom, name, sizeof name);
    EXPECT_STREQ(name, "CorvalePlatformTestHK0");

    ASSERT_TRUE(keys.RegisterKey(wnd, atom, modControl | modShift | modAlt, VK_F11));
    // A different id with the same keys, so the refusal can only be due to the keys being taken.
    EXPECT_FALSE(keys.RegisterKey(wnd, atom + 1, modControl | modShift | modAlt, VK_F11))
        << "the same keys twice";

    // The keys pressed arrive as the hot-key message with the atom.
    IKeyboard &kb = SystemPlatform().Keyboard();
    // The modifiers come first, so they are already down when F11 arrives; the release below runs
    // through the array backwards.
    const std::uint8_t chord[] = {VK_CONTROL, VK_SHIFT, VK_MENU, VK_F11};
    for (std::uint8_t key : chord)
        kb.SendKeyEvent(key, 0, 0);
    for (int i = 3; i >= 0; --i)
        kb.SendKeyEvent(chord[i], 0, keyUp);
    // Waits up to 100 rounds of at least 20 ms, about 2 seconds, and ends as soon as the message
    // is there.
    for (int i = 0; i < 100 && window.HotKeys.empty(); ++i)
        Pump(20);
    EXPECT_EQ(window.HotKeys, (std::vector<WPARAM>{atom}));

    EXPECT_TRUE(keys.UnregisterKey(wnd, atom));
    EXPECT_FALSE(keys.UnregisterKey(wnd, atom)) << "already unregistered";

    // Global atoms are counted by reference. This one was added once, so one deletion removes the
    // name.
    keys.DeleteGlobalAtom(atom);
    EXPECT_EQ(GlobalFindAtomA("CorvalePlatformTestHK0"), 0) << "the atom is gone";
}

TEST(Win32Platform, ClipboardRoundTripThroughTheRealClipboard)
{
    IClipboard &clip = SystemPlatform().Clipboard();
    // An accented byte and a line break are included to show that the text passes through
    // unchanged.
    ASSERT_TRUE(clip.SetClipboardText("secret \xE9t\xE9\r\nline two"));

    // One window at a time can hold the clipboard open, so each direct use here is closed before
    // the platform's methods are called again.
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_TEXT);
    ASSERT_NE(data, nullptr);
    // Copied while the memory is locked. The clipboard owns the block, so it is unlocked
    // afterwards but not freed.
    std::string read(static_cast<const char *>(GlobalLock(data)));
    GlobalUnlock(data);
    CloseClipboard();
    EXPECT_EQ(read, "secret \xE9t\xE9\r\nline two");

    // What another program leaves there comes back through the seam.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // Five letters and the closing zero. Clipboard memory has to be allocated as movable.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 6);
    std::memcpy(GlobalLock(memory), "other", 6);
    GlobalUnlock(memory);
    // From here on the system owns the block, so the test does not free it.
    SetClipboardData(CF_TEXT, memory);
    CloseClipboard();
    EXPECT_TRUE(clip.ClipboardHasText());
    EXPECT_EQ(clip.ClipboardText(), "other");

    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(clip.ClipboardHasText());
    // An empty clipboard gives no value at all, which differs from an empty text.
    EXPECT_EQ(clip.ClipboardText(), std::nullopt);
}

// What the message box showed, read from inside its own loop before its
// OK button is pressed.
struct TShownBox {
    HWND Box = nullptr, Owner = nullptr;
    std::string Caption;
    std::vector<std::string> Buttons, Texts; // the visible ones
    int Icons = 0;                           // visible statics that hold an icon
};
// Global because the timer callback can be given no pointer to the test's own data.
TShownBox ShownBox;

void CALLBACK ReadBoxAndPressOK(HWND, UINT, UINT_PTR Timer, DWORD)
{
    HWND box = TakeShownDialog(Timer);
    if (!box)
        return;
    ShownBox.Box = box;
    // Null for a box without an owner, which is what the test expects after passing NoWindow.
    ShownBox.Owner = GetWindow(box, GW_OWNER);
    ShownBox.Caption = WindowText(box);
    HWND ok = nullptr;
    // Walks the box's direct children; hidden ones are skipped, so the lists hold what a user
    // would see.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child))
            continue;
        char cls[32] = {};
        GetClassNameA(child, cls, sizeof cls);
        const std::string text = WindowText(child);
        // Class names are compared without regard to case, as the system does.
        if (lstrcmpiA(cls, "Button") == 0) {
            ShownBox.Buttons.push_back(text);
            // The last visible button is the one pressed. The test expects a single button, so
            // that is OK.
            ok = child;
        } else if (lstrcmpiA(cls, "Static") == 0) {
            // A static holding an icon is counted as an icon, and its text, if it has one, is not
            // listed.
            if (SendMessageA(child, STM_GETICON, 0, 0))
                ++ShownBox.Icons;
            else if (!text.empty())
                ShownBox.Texts.push_back(text);
        }
    }
    // With no button found the box is closed by message instead; left open it would block the test
    // for good.
    if (ok)
        PostMessageA(ok, BM_CLICK, 0, 0);
    else
        PostMessageA(box, WM_CLOSE, 0, 0);
}

TEST(Win32Platform, MessageBoxWithoutOwnerShowsItsCaptionTextAndOnlyOK)
{
    ShownBox = {};
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, ReadBoxAndPressOK);
    // Returns only after the callback has closed the box, so ShownBox is complete on the next
    // line.
    SystemPlatform().MessageBoxes().ShowMessageBox(NoWindow, "SendKeys", "Invalid Key Name");
    KillTimer(nullptr, timer);
    ASSERT_NE(ShownBox.Box, nullptr) << "a box was shown, and closed by its button";
    // The handle was stored while the box was open; that it is no longer a window shows the box
    // was really closed.
    EXPECT_FALSE(IsWindow(ShownBox.Box));
    EXPECT_EQ(ShownBox.Owner, nullptr);
    EXPECT_EQ(ShownBox.Caption, "SendKeys");
    EXPECT_EQ(ShownBox.Buttons, (std::vector<std::string>{"OK"}));
    EXPECT_EQ(ShownBox.Texts, (std::vector<std::string>{"Invalid Key Name"}));
    EXPECT_EQ(ShownBox.Icons, 0);
}

TEST(Win32Platform, ShellOpenOfAMissingFileReturnsItsErrorCode)
{
    const std::string missing = TempFolder() + "corvale-no-such-file.url";
    // Clears away a leftover of that name, as the test depends on the file being absent.
    DeleteFileA(missing.c_str());
    std::intptr_t code = SystemPlatform().Shell().Execute(NoWindow, "open", missing, "", "", swShowNormal);
    // The shell reports success by a value above 32. The code for a missing file is below that, so
    // ShellSucceeded must reject it.
    EXPECT_EQ(code, SE_ERR_FNF);
    EXPECT_FALSE(ShellSucceeded(code));
}

TEST(Win32Platform, SoundPlaysWithoutBlocking)
{
    const std::string wave = TempFolder() + "corvale-platform-test.wav";
    // The sound lasts longer than the 2-second limit below, so a call that waited for its end
    // would fail the test.
    WriteSilentWave(wave, 3);
    ISound &sound = SystemPlatform().Sound();
    const DWORD start = GetTickCount();
    sound.PlayWaveFile(wave);
    EXPECT_LT(GetTickCount() - start, 2000u) << "returned before a 3-second sound could end";
    // A missing file is silent and returns as quickly.
    sound.PlayWaveFile(TempFolder() + "corvale-no-such-sound.wav");
    // The start time is not taken again, so both calls together have to stay under the limit.
    EXPECT_LT(GetTickCount() - start, 2000u);
    // Stops the sound that is still playing, so that the file is no longer in use when it is
    // deleted.
    PlaySoundA(nullptr, nullptr, 0);
    DeleteFileA(wave.c_str());
}

TEST(Win32Platform, TickCountMoves)
{
    ITickCount &ticks = SystemPlatform().Ticks();
    const std::uint32_t first = ticks.TickCount();
    // Wine's tick count is refreshed by its server, which may lag on a busy
    // machine: wait for the count to move, within a bound.
    std::uint32_t second = first;
    // Up to 100 waits of 20 ms, some 2 seconds. The unsigned difference stays right even if the
    // count wraps in between.
    for (int i = 0; i < 100 && second - first < 40; ++i) {
        Sleep(20);
        second = ticks.TickCount();
    }
    EXPECT_GE(second - first, 40u);
    // The system count is read last, so the platform's count may not have moved further than it
    // has.
    EXPECT_LE(second - first, GetTickCount() - first);
}

TEST(Win32Platform, KeyboardStateAndLayoutQueries)
{
    IKeyboard &kb = SystemPlatform().Keyboard();
    // The low byte is the virtual key, which for a letter is its capital; the high byte holds the
    // shift state, where 1 means Shift.
    EXPECT_EQ(kb.KeyScan('a') & 0xFF, 'A');
    EXPECT_EQ(kb.KeyScan('A') >> 8, 1) << "Shift";
    EXPECT_NE(kb.MapKey('A', 0), 0u) << "a scan code";

    TKeyboardState saved;
    ASSERT_TRUE(kb.ReadKeyboardState(saved));
    TKeyboardState flipped = saved;
    // The lowest bit is the lock's on or off state. Flipping it gives a value that differs from
    // the present one whichever that was.
    flipped[VK_SCROLL] ^= 0x01;
    ASSERT_TRUE(kb.WriteKeyboardState(flipped));
    EXPECT_EQ(kb.KeyState(VK_SCROLL) & 1, flipped[VK_SCROLL] & 1);
    // Puts the saved state back, which also proves that the bit can be written in both directions.
    ASSERT_TRUE(kb.WriteKeyboardState(saved));
    EXPECT_EQ(kb.KeyState(VK_SCROLL) & 1, saved[VK_SCROLL] & 1);
}

// Passwords may hold any printable character: each must have a key to type
// it with. The test display's keymap is made for this ("(" and ")" have no
// key in the stock virtual-framebuffer keymap as the window system scans it).
TEST(Win32Platform, EveryPrintableCharacterHasAKey)
{
    IKeyboard &kb = SystemPlatform().Keyboard();
    std::string missing;
    for (char ch = ' '; ch <= '~'; ++ch) {
        const std::int16_t scan = kb.KeyScan(ch);
        // A scan of -1, or a low byte of 0xFF, means that the layout has no key for the character.
        // All such characters are collected so that one failure names them all.
        if (scan == -1 || (scan & 0xFF) == 0xFF)
            missing += ch;
    }
    EXPECT_EQ(missing, "");
}

TEST(Win32Platform, ForegroundThenKeystrokesReachTheWindow)
{
    IForegroundWindow &fg = SystemPlatform().Foreground();
    KeyWindow window;
    ShowWindow(window.Wnd(), SW_SHOW);
    Pump(50);
    fg.SetForeground(Handle(window.Wnd()));
    // The test stops here on failure, because the keys sent below would otherwise go to whatever
    // window is in front.
    ASSERT_TRUE(fg.WaitForeground(Handle(window.Wnd()), 3000)) << "bounded wait for the switch";
    EXPECT_EQ(fg.ForegroundWindow(), Handle(window.Wnd()));
    // Being in front is not enough: key messages go to the window that has the focus.
    SetFocus(window.Wnd());

    IKeyboard &kb = SystemPlatform().Keyboard();
    auto scan = static_cast<std::uint8_t>(kb.MapKey('Q', 0));
    kb.SendKeyEvent('Q', scan, 0);
    kb.SendKeyEvent('Q', scan, keyUp);
    for (int i = 0; i < 100 && window.KeysDown.empty(); ++i)
        Pump(20);
    // Exactly one entry is expected. The release is sent as well, but KeyWindow records only
    // key-down messages.
    EXPECT_EQ(window.KeysDown, (std::vector<WPARAM>{'Q'}));

    // A popup that is not shown cannot come to the front, so the wait must give up after its 100
    // ms.
    HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(fg.WaitForeground(Handle(other), 100)) << "never in front: the wait ends";
    DestroyWindow(other);
}

// The program holds its texts in the system's code page; a character that
// no key of the layout gives is typed as a Unicode keystroke of its UTF-16
// units, which reach a focused edit of another window as that character.
TEST(Win32Platform, UnicodeKeystrokesReachAFocusedEditAsTheirCharacters)
{
    IKeyboard &kb = SystemPlatform().Keyboard();
    // "é€" as this program would hold it, and back through the code page.
    const std::wstring wide = L"\u00E9\u20AC";
    char ansi[16] = {};
    BOOL lossy = FALSE;
    // The length is passed without a closing zero, so the result has none either and the text is
    // built from the returned length. The lossy flag tells whether a character had to be replaced.
    const int length = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), ansi,
                                           sizeof ansi, nullptr, &lossy);
    ASSERT_FALSE(lossy) << "the code page " << GetACP() << " holds both";
    const std::string text(ansi, static_cast<std::size_t>(length));
    std::u16string units;
    for (std::size_t i = 0; i < text.size();) {
        TUtf16Character character;
        // Reads one character from the start of the remaining bytes and returns how many it used,
        // which may be more than one in a multi-byte code page.
        const std::size_t taken = kb.CharacterUnits(std::string_view(text).substr(i), character);
        // Also keeps the loop finite: with 0 bytes taken the index would not move on.
        ASSERT_GT(taken, 0u) << "a character at byte " << i;
        units.append(character.Units.data(), character.Count);
        i += taken;
    }
    EXPECT_EQ(units, u"\u00E9\u20AC");
    // A character beyond the 16-bit range: both units of its surrogate pair.
    units += u"\U0001F511";

    IForegroundWindow &fg = SystemPlatform().Foreground();
    KeyWindow window;
    // Created with the wide function, so the edit holds Unicode text and can keep characters
    // outside the code page.
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 5, 5,
                                180, 24, window.Wnd(), nullptr, nullptr, nullptr);
    ShowWindow(window.Wnd(), SW_SHOW);
    Pump(50);
    fg.SetForeground(Handle(window.Wnd()));
    ASSERT_TRUE(fg.WaitForeground(Handle(window.Wnd()), 3000));
    // The focus goes to the edit and not to its parent, as the keystrokes reach the focused
    // window.
    SetFocus(edit);
    // Each unit is pressed and released by itself. The three characters make four units, 00E9,
    // 20AC, D83D and DD11, so eight events are sent and the edit has to join the last two units
    // again.
    for (const char16_t unit : units) {
        EXPECT_TRUE(kb.SendUnicodeKeyEvent(unit, 0));
        EXPECT_TRUE(kb.SendUnicodeKeyEvent(unit, keyUp));
    }
    // On Windows wchar_t has 16 bits, so the units are copied one for one.
    const std::wstring expected(units.begin(), units.end());
    wchar_t got[32] = {};
    // Ends when the text matches or after 3 seconds; the pause sits in the loop's step, so each
    // round handles messages and reads the edit first.
    for (DWORD start = GetTickCount(); GetTickCount() - start < 3000 && expected != got; Sleep(10)) {
        // A Unicode loop: an ANSI one would turn each half of the pair into "?".
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Needed here: a Unicode keystroke arrives as a key message and becomes a character
            // message only through this call.
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        GetWindowTextW(edit, got, 32);
    }
    EXPECT_EQ(std::wstring(got), expected);
}

TEST(Win32Platform, NotificationIconAddModifyDelete)
{
    INotificationArea &area = SystemPlatform().NotificationArea();
    EXPECT_GE(area.ShellMajorVersion(), 5u);
    KeyWindow window;
    TNotifyIconRecord icon;
    // The window and the id together identify the icon, so the calls below all speak of the same
    // one.
    icon.Wnd = Handle(window.Wnd());
    icon.Id = 1;
    icon.Flags = nifMessage | nifIcon | nifTip;
    icon.CallbackMessage = 0x2422;
    icon.Icon = TIconHandle{reinterpret_cast<std::uintptr_t>(LoadIconA(nullptr, IDI_APPLICATION))};
    icon.Tip = std::string(200, 't'); // cut to the record's field
    // Changing or deleting an icon that was not added must report failure, and must not add it.
    EXPECT_FALSE(area.ModifyIcon(icon)) << "not added yet";
    EXPECT_FALSE(area.DeleteIcon(icon)) << "not added yet";
    ASSERT_TRUE(area.AddIcon(icon));
    // Replaces the earlier flags, so this change concerns the balloon's fields and leaves the icon
    // and its tip as they were.
    icon.Flags = nifInfo;
    icon.InfoTitle = "A new day started";
    icon.Info = "Your event list has been updated.";
    icon.TimeoutMs = 10000;
    icon.InfoFlags = niifInfo;
    EXPECT_TRUE(area.ModifyIcon(icon));
    // Deleted while its window still exists; KeyWindow destroys the window at the end of the test.
    EXPECT_TRUE(area.DeleteIcon(icon));
    EXPECT_FALSE(area.ModifyIcon(icon)) << "gone";
}

TEST(Win32Platform, HtmlHelpLoadsAtFirstUseAndUnloads)
{
    IHtmlHelp &help = SystemPlatform().Help();
    // Holds only if nothing earlier in the process has loaded the help library, so this has to be
    // its first use.
    EXPECT_FALSE(help.HtmlHelpLoaded());
    EXPECT_EQ(GetModuleHandleA("hhctrl.ocx"), nullptr);
    // Asking whether help is available is what loads the library.
    ASSERT_TRUE(help.HtmlHelpAvailable());
    EXPECT_TRUE(help.HtmlHelpLoaded());
    EXPECT_NE(GetModuleHandleA("hhctrl.ocx"), nullptr);
    // There is no help window open, so closing them all has no window to return.
    EXPECT_EQ(help.CallHtmlHelp(NoWindow, "", hhCloseAll, 0), NoWindow);
    help.UnloadHtmlHelp();
    EXPECT_FALSE(help.HtmlHelpLoaded());
    EXPECT_EQ(GetModuleHandleA("hhctrl.ocx"), nullptr);
}

TEST(Win32Platform, FileDialogsReturnTheNameOrCancel)
{
    IFileDialogs &dialogs = SystemPlatform().FileDialogs();
    std::string folder = TempFolder();
    // The trailing backslash is removed because the expected result adds one itself; with both,
    // the names would differ.
    if (!folder.empty() && folder.back() == '\\')
        folder.pop_back();

    TFileDialogRequest save;
    save.Kind = TFileDialogKind::fdSave;
    save.Title = "Save Copy As";
    save.Filter = "Corvale files (*.cvl)|*.cvl|All files (*.*)|*.*";
    save.DefaultExt = "cvl";
    save.InitialDir = folder;
    // No file of this name may be in the folder: the overwrite prompt would then open a second
    // dialog, and the timer has already stopped after the first.
    save.FileName = "Copy of platform-test.cvl";
    save.Options = ofOverwritePrompt | ofPathMustExist;
    {
        // Armed before the call, which does not return until the dialog closes. The enclosing
        // block stops the timer before the next dialog is prepared.
        PressNextDialog press(IDOK);
        std::optional<std::string> chosen = dialogs.ExecuteFileDialog(save);
        ASSERT_NE(DialogPressed, nullptr);
        EXPECT_EQ(DialogTitle, "Save Copy As");
        EXPECT_EQ(chosen, folder + "\\Copy of platform-test.cvl");
    }

    TFileDialogRequest open;
    open.Filter = save.Filter;
    open.InitialDir = folder;
    open.Options = ofFileMustExist | ofNoReadOnlyReturn;
    {
        PressNextDialog press(IDCANCEL);
        EXPECT_EQ(dialogs.ExecuteFileDialog(open), std::nullopt);
        // A dialog that failed to open could also give no value, so this shows that one really
        // appeared and was cancelled.
        EXPECT_NE(DialogPressed, nullptr);
    }
}

TEST(Win32Platform, ColorDialogReturnsTheColourOrCancel)
{
    IColorDialog &dialog = SystemPlatform().ColorDialog();
    TColorDialogRequest request;
    request.Color = 0xF0FBFF;
    // The first and the last slot are filled, so a list cut short or shifted on its way through
    // the dialog would show.
    request.CustomColors[0] = 0x123456;
    request.CustomColors[15] = 0xABCDEF;
    {
        PressNextDialog press(IDOK);
        std::optional<TColorDialogAnswer> answer = dialog.ExecuteColorDialog(request);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->Color, request.Color);
        EXPECT_EQ(answer->CustomColors, request.CustomColors);
    }
    {
        // A system colour starts the dialog at its RGB value.
        PressNextDialog press(IDOK);
        // A system colour is a reference to a setting and not an RGB value. The answer is
        // therefore compared with the resolved colour, not with the one requested.
        request.Color = clBtnFace;
        std::optional<TColorDialogAnswer> answer = dialog.ExecuteColorDialog(request);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->Color, ColorToRGB(clBtnFace));
    }
    {
        PressNextDialog press(IDCANCEL);
        // Cancel gives no value, and not the colour with which the dialog started.
        EXPECT_EQ(dialog.ExecuteColorDialog(request), std::nullopt);
        EXPECT_NE(DialogPressed, nullptr);
    }
}
