#include "model/AppSettings.h"

#include "model/CommonUnit.h"
#include "model/DocumentsFolder.h"
#include "model/UserAccnt.h"

namespace corvale {

TAppSettings AppSettings;
std::string FileSignature;
std::string DocumentsDir;
std::string DefaultHotKeyMask;
TEventList *EventList = nullptr;
TEventGroupList *GroupList = nullptr;
TAlarmList *AlarmList = nullptr;

namespace {

TListItemStyle Style(std::uint32_t color, bool bold = false)
{
    TListItemStyle s;
    s.Color = static_cast<std::int32_t>(color);
    s.Bold = bold;
    return s;
}

} // namespace

void InitAppSettings() { InitAppSettings(SystemFolders()); }

void InitAppSettings(const IFolderSystem &System)
{
    // Start from 0, false and empty everywhere, then set the defaults in the
    // order the program has always set them.
    AppSettings = TAppSettings{};
    TAppSettings &s = AppSettings;

    FileSignature = "cv20";
    DocumentsDir = GetDocumentsDir(System);

    s.EventListStyles[0] = Style(0xFF0000);       // past and cleared: blue
    s.EventListStyles[1] = Style(0x0080FF);       // due for notice: orange
    s.EventListStyles[2] = Style(0x0000FF);       // current day: red
    s.EventListStyles[3] = Style(0x0000FF, true); // past due: red, bold
    s.EventListStyles[4] = Style(0x008000);       // future: green

    const std::string appDir = GetAppDir(System);
    s.AlarmStartSound = appDir + "AlarmStart.wav";
    s.CntDnEndSound = appDir + "TimerEnd.wav";

    s.DefaultPassLen = 12;
    s.DefaultUpperChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    s.DefaultLowerChars = "abcdefghijklmnopqrstuvwxyz";
    s.DefaultDigitChars = "1234567890";
    s.DefaultSpecialChars = "!@#$%^&*()_-+=[]|\\:;\"'<,>.?/~`";

    s.IsUpperChars = true;
    s.IsLowerChars = true;
    s.IsDigitChars = true;
    s.IsSpecialChars = true;
    s.LockOnIdle = true;
    s.LockOnMinimize = true;
    s.MinimizeOnClose = false;
    s.AutoSave = true;
    s.StartupMode = 2;

    DefaultHotKeyMask = "{ID}{TAB}{PASSWORD}";

    s.LogonHotKey = "Ctrl+Shift+L";
    s.ActivateHotKey = "Ctrl+Shift+M";
    s.PasswordHotKey = "Ctrl+Shift+P";

    FailedPasswordAttempts = 0;

    s.UserAccntListStyle.Color = static_cast<std::int32_t>(0xFF000008u); // system window-text colour
    // The random numbers are seeded by the program once its window is up
    // (SeedRandomGenerator): seeding loads the system's cryptographic
    // libraries, tens of milliseconds before the first paint otherwise.
}

} // namespace corvale
