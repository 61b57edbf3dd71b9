#include "platform/win32/Win32Parts.h"

#include <shellapi.h>
#include <shlwapi.h>

#include <algorithm>
#include <cstring>

namespace corvale::win32 {

namespace {

template <std::size_t N> void CopyText(char (&Field)[N], const std::string &Text, std::size_t Limit = N)
{
    std::size_t n = std::min(Text.size(), std::min(N, Limit) - 1);
    std::memcpy(Field, Text.data(), n);
    Field[n] = '\0';
}

NOTIFYICONDATAA SystemRecord(const TNotifyIconRecord &Icon)
{
    NOTIFYICONDATAA data{};
    // The first, short record carries a tip of 64 characters and stops there.
    data.cbSize = Icon.Version5 ? sizeof(NOTIFYICONDATAA) : NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = ToHwnd(Icon.Wnd);
    // The system keeps 32 bits of the identifier.
    data.uID = static_cast<UINT>(Icon.Id);
    data.uFlags = Icon.Flags;
    data.uCallbackMessage = Icon.CallbackMessage;
    data.hIcon = ToHicon(Icon.Icon);
    CopyText(data.szTip, Icon.Tip, Icon.Version5 ? sizeof data.szTip : 64);
    if (Icon.Version5) {
        CopyText(data.szInfo, Icon.Info);
        CopyText(data.szInfoTitle, Icon.InfoTitle);
        data.uTimeout = Icon.TimeoutMs;
        data.dwInfoFlags = Icon.InfoFlags;
    }
    return data;
}

class TWin32NotificationArea : public INotificationArea {
public:
    std::uint32_t ShellMajorVersion() override
    {
        HMODULE shell = GetModuleHandleA("shell32.dll");
        if (!shell)
            return 0;
        auto get = reinterpret_cast<DLLGETVERSIONPROC>(
            reinterpret_cast<void (*)()>(GetProcAddress(shell, "DllGetVersion")));
        if (!get)
            return 0;
        DLLVERSIONINFO info{};
        info.cbSize = sizeof info;
        return SUCCEEDED(get(&info)) ? info.dwMajorVersion : 0;
    }
    bool AddIcon(const TNotifyIconRecord &Icon) override { return Notify(NIM_ADD, Icon); }
    bool ModifyIcon(const TNotifyIconRecord &Icon) override { return Notify(NIM_MODIFY, Icon); }
    bool DeleteIcon(const TNotifyIconRecord &Icon) override { return Notify(NIM_DELETE, Icon); }

private:
    static bool Notify(DWORD Message, const TNotifyIconRecord &Icon)
    {
        NOTIFYICONDATAA data = SystemRecord(Icon);
        return Shell_NotifyIconA(Message, &data) != FALSE;
    }
};

} // namespace

INotificationArea &NotificationArea()
{
    static TWin32NotificationArea area;
    return area;
}

} // namespace corvale::win32
