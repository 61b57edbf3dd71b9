#pragma once
// A stand-in for the whole platform: every request the program makes of the
// system goes into one ordered log, and the answers come from a script, so a
// test reads as
//
//     EXPECT_EQ(rec.Log(), (Steps{"foreground.set 42", "keys.down 0x41", "keys.up 0x41"}));
//     EXPECT_EQ(rec.TypedText(), "a");
//
// Log entries are "<area>.<action>" followed by what was asked, separated by
// blanks; window handles in decimal, key codes, modifiers and flags in
// hexadecimal, texts as given. A window passed alongside (a parent, an owner,
// the receiver of hot keys) is written last as "wnd=N", only when there is one:
//
//     sound.play <file>
//     shell.<verb> <file> [params=<p>] [dir=<d>] show=<n> [wnd=N]   ("shell.default" with no verb)
//     tray.add <id> [icon=<n>] [tip=<text>] [msg=<m>] [wnd=N]   (the fields its flags name)
//     tray.modify <id> [icon=<n>] [tip=<text>] [msg=<m>]
//     tray.balloon <id> <title>|<text> timeout=<ms> kind=<n>      (a modify carrying a balloon)
//     tray.balloon.hide <id>                                      (a modify with an empty balloon)
//     tray.delete <id>
//     atom.add <name>, atom.delete <atom>
//     hotkey.register <id> <modifiers> <key> [wnd=N], hotkey.unregister <id> [wnd=N]
//     keys.down <key> [scan=<s>] [ext], keys.up <key> [scan=<s>] [ext]
//     keys.down U+<unit> [refused], keys.up U+<unit> [refused]   (a Unicode keystroke: one UTF-16 unit)
//     keys.state <key>=<byte> ...   (the entries a written keyboard state changed)
//     foreground.set <wnd>, foreground.wait <wnd>
//     clipboard.set <text>
//     msgbox.ok <caption>|<text> [wnd=N]   (the system's message box, OK only)
//     help.<context|toc|index|popup|topic|closeall|0xNN> [<file>] [<data>] [wnd=N], help.unload
//     dialog.open <title>, dialog.save <title>   (the file name proposed, when any, after "name=")
//     dialog.color <colour>
//
// Questions without an effect on the system (the window in front, a key's
// state or scan code, a character's UTF-16 units, the clipboard's text, the
// tick count, the shell's version) are answered but not logged.
//
// Installs itself as the platform while it lives and puts back what was there.
#include "model/Clock.h"
#include "platform/Platform.h"

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace corvale::test {

using Steps = std::vector<std::string>;

class PlatformRecorder : public IPlatform,
                         public ISound,
                         public IShell,
                         public INotificationArea,
                         public IHotKeys,
                         public IKeyboard,
                         public IForegroundWindow,
                         public IClipboard,
                         public IMessageBoxes,
                         public IHtmlHelp,
                         public IFileDialogs,
                         public IColorDialog,
                         public ITickCount {
public:
    PlatformRecorder();
    ~PlatformRecorder() override;
    PlatformRecorder(const PlatformRecorder &) = delete;
    PlatformRecorder &operator=(const PlatformRecorder &) = delete;

    const Steps &Log() const { return FLog; }
    void ClearLog() { FLog.clear(); }
    // The characters the logged key events type, read back through KeyScan's
    // answers (Shift, Control and Alt as held at each press) and, for Unicode
    // keystrokes, through the code page; a key that gives no character is
    // written as "{0xNN}", a unit of no character "{U+NNNN}". So typing
    // "alice" reads "alice".
    std::string TypedText();
    // The keys that the logged events left down, in ascending order.
    std::vector<std::uint8_t> KeysDown() const;

    // --- Script ---
    // Shell: the codes the next executions return, in order; then 42 (success).
    PlatformRecorder &AnswerShell(std::intptr_t Code);
    // Notification area: the shell's version (6 unless set) and a refused add.
    PlatformRecorder &SetShellMajorVersion(std::uint32_t Version);
    PlatformRecorder &RefuseTrayAdd();
    // Hot keys: a name whose atom cannot be made, a key that another program
    // holds. A key registered twice here fails the second time, as it does in
    // the system; unregistering frees it.
    PlatformRecorder &RefuseAtom(const std::string &Name);
    PlatformRecorder &HoldHotKey(std::uint32_t Modifiers, std::uint32_t VirtualKey);
    // Keyboard: the answer of KeyScan for one character (by default the US
    // layout) and of MapKey for one key (by default 0).
    PlatformRecorder &ScriptKeyScan(char Ch, std::int16_t Code);
    PlatformRecorder &ScriptScanCode(std::uint32_t VirtualKey, std::uint32_t ScanCode);
    // The code page (by default Windows-1252, one byte a character): the
    // character made of Bytes (several in a multi-byte code page) and its
    // UTF-16 units; no units make Bytes no character at all.
    PlatformRecorder &ScriptCharacter(std::string Bytes, std::u16string Units);
    // Unicode keystrokes that the system does not take (logged as refused),
    // as when a window with higher rights is in front.
    PlatformRecorder &RefuseUnicodeKeys(bool Refuse = true);
    // Foreground: the window in front now; whether SetForeground is refused.
    PlatformRecorder &PutInFront(TWindowHandle Wnd);
    // Another window comes to the front right after the Count-th key event
    // (counting downs and ups from now), as a user or a program might do it
    // in the middle of typing.
    PlatformRecorder &PutInFrontAfterKeyEvents(std::size_t Count, TWindowHandle Wnd);
    PlatformRecorder &RefuseForeground(bool Refuse = true);
    // Clipboard: what another program left there (not logged).
    PlatformRecorder &SetClipboardContent(std::optional<std::string> Text);
    // Help: the control missing; the window the next calls return (900 unless set).
    PlatformRecorder &HtmlHelpMissing();
    PlatformRecorder &AnswerHelp(TWindowHandle Wnd);
    // Dialogs: the answers of the next dialogs, in order (nothing = cancelled).
    // A dialog with no answer left is a test failure, answered as cancelled.
    PlatformRecorder &AnswerFileDialog(std::optional<std::string> FileName);
    PlatformRecorder &AnswerColorDialog(std::optional<TColorDialogAnswer> Answer);
    // Time: the tick count now; moving time moves the tick count and, once
    // StartClock has installed the recorder's clock, "now" as well.
    PlatformRecorder &SetTickCount(std::uint32_t Ticks);
    PlatformRecorder &StartClock(TDateTime Moment);
    PlatformRecorder &AdvanceTime(std::uint32_t Milliseconds);

    // What the program last asked of a dialog.
    const std::optional<TFileDialogRequest> &LastFileDialog() const { return FLastFileDialog; }
    const std::optional<TColorDialogRequest> &LastColorDialog() const { return FLastColorDialog; }
    // The icons in the notification area now, by identifier.
    const std::map<std::uintptr_t, TNotifyIconRecord> &TrayIcons() const { return FTrayIcons; }

    // --- IPlatform ---
    ISound &Sound() override { return *this; }
    IShell &Shell() override { return *this; }
    INotificationArea &NotificationArea() override { return *this; }
    IHotKeys &HotKeys() override { return *this; }
    IKeyboard &Keyboard() override { return *this; }
    IForegroundWindow &Foreground() override { return *this; }
    IClipboard &Clipboard() override { return *this; }
    IMessageBoxes &MessageBoxes() override { return *this; }
    IHtmlHelp &Help() override { return *this; }
    IFileDialogs &FileDialogs() override { return *this; }
    IColorDialog &ColorDialog() override { return *this; }
    ITickCount &Ticks() override { return *this; }

    bool PlayWaveFile(const std::string &FileName) override;
    void Beep(unsigned Kind) override;
    std::intptr_t Execute(TWindowHandle Parent, const std::string &Verb, const std::string &File,
                          const std::string &Parameters, const std::string &Directory,
                          std::int32_t ShowCommand) override;
    std::uint32_t ShellMajorVersion() override { return FShellVersion; }
    bool AddIcon(const TNotifyIconRecord &Icon) override;
    bool ModifyIcon(const TNotifyIconRecord &Icon) override;
    bool DeleteIcon(const TNotifyIconRecord &Icon) override;
    std::uint16_t AddGlobalAtom(const std::string &Name) override;
    void DeleteGlobalAtom(std::uint16_t Atom) override;
    bool RegisterKey(TWindowHandle Wnd, std::int32_t Id, std::uint32_t Modifiers,
                     std::uint32_t VirtualKey) override;
    bool UnregisterKey(TWindowHandle Wnd, std::int32_t Id) override;
    void SendKeyEvent(std::uint8_t VirtualKey, std::uint8_t ScanCode, std::uint32_t Flags) override;
    std::int16_t KeyScan(char Ch) override;
    std::size_t CharacterUnits(std::string_view Text, TUtf16Character &Character) override;
    bool SendUnicodeKeyEvent(char16_t Unit, std::uint32_t Flags) override;
    std::uint32_t MapKey(std::uint32_t Code, std::uint32_t MapType) override;
    std::int16_t KeyState(std::int32_t VirtualKey) override;
    bool ReadKeyboardState(TKeyboardState &State) override;
    bool WriteKeyboardState(const TKeyboardState &State) override;
    TWindowHandle ForegroundWindow() override { return FForeground; }
    bool SetForeground(TWindowHandle Wnd) override;
    bool WaitForeground(TWindowHandle Wnd, std::uint32_t TimeoutMs) override;
    bool SetClipboardText(std::string_view Text) override;
    std::optional<std::string> ClipboardText() override { return FClipboard; }
    bool ClipboardHasText() override { return FClipboard.has_value(); }
    void ShowMessageBox(TWindowHandle Owner, const std::string &Caption, const std::string &Text) override;
    bool HtmlHelpAvailable() override;
    bool HtmlHelpLoaded() override { return FHelpLoaded; }
    TWindowHandle CallHtmlHelp(TWindowHandle Wnd, const std::string &File, std::uint32_t Command,
                               std::uintptr_t Data) override;
    void UnloadHtmlHelp() override;
    std::optional<std::string> ExecuteFileDialog(const TFileDialogRequest &Request) override;
    std::optional<TColorDialogAnswer> ExecuteColorDialog(const TColorDialogRequest &Request) override;
    std::uint32_t TickCount() override { return FTicks; }

    // The US keyboard layout's answer to VkKeyScan for the printable ASCII
    // characters, Tab, CR and LF; NoKeyScan for the rest.
    static std::int16_t UsKeyScan(char Ch);

private:
    void Add(std::string Entry) { FLog.push_back(std::move(Entry)); }
    void PressState(std::uint8_t VirtualKey, bool Up);
    // Counts a key event towards a scripted change of the window in front.
    void CountKeyEvent();

    IPlatform *FPrevious;
    Steps FLog;

    std::deque<std::intptr_t> FShellAnswers;
    std::uint32_t FShellVersion = 6;
    bool FRefuseTrayAdd = false;
    std::map<std::uintptr_t, TNotifyIconRecord> FTrayIcons;

    std::set<std::string> FRefusedAtoms;
    std::map<std::string, std::pair<std::uint16_t, int>> FAtoms; // name: atom, references
    std::uint16_t FNextAtom = 0xC000;
    std::set<std::pair<std::uint32_t, std::uint32_t>> FHeldKeys;              // by other programs
    std::map<std::int32_t, std::pair<std::uint32_t, std::uint32_t>> FHotKeys; // ours, by id

    std::map<char, std::int16_t> FKeyScans;
    std::map<std::uint32_t, std::uint32_t> FScanCodes;
    std::map<std::string, std::u16string> FCharacters;
    bool FRefuseUnicodeKeys = false;
    TKeyboardState FKeyboard{};

    TWindowHandle FForeground = NoWindow;
    std::optional<std::pair<std::size_t, TWindowHandle>> FFrontAfterKeys; // events still to come, window
    bool FRefuseForeground = false;
    std::optional<std::string> FClipboard;

    bool FHelpMissing = false;
    bool FHelpLoaded = false;
    TWindowHandle FHelpAnswer{900};

    std::deque<std::optional<std::string>> FFileAnswers;
    std::deque<std::optional<TColorDialogAnswer>> FColorAnswers;
    std::optional<TFileDialogRequest> FLastFileDialog;
    std::optional<TColorDialogRequest> FLastColorDialog;

    std::uint32_t FTicks = 0;
    std::optional<TFixedClock> FClock;
    std::optional<TScopedClock> FClockInstalled;
};

} // namespace corvale::test
