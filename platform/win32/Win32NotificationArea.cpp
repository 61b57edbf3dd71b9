#include "platform/win32/Win32Parts.h"

#include <shellapi.h>
#include <shlwapi.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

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
        // The shell loads at its first use (the program links it so); asked
        // for its version, it is that use.
        HMODULE shell = LoadLibraryA("shell32.dll");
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
    bool AddIcon(const TNotifyIconRecord &Icon) override
    {
        if (!Notify(NIM_ADD, Icon))
            return false;
        FAdded.insert(Key(Icon));
        return true;
    }
    // An icon never added is not in the area: the shell would refuse to
    // change or delete it, and is not asked (nor loaded) for the answer.
    bool ModifyIcon(const TNotifyIconRecord &Icon) override
    {
        return FAdded.count(Key(Icon)) != 0 && Notify(NIM_MODIFY, Icon);
    }
    bool DeleteIcon(const TNotifyIconRecord &Icon) override
    {
        if (FAdded.erase(Key(Icon)) == 0)
            return false;
        return Notify(NIM_DELETE, Icon);
    }

private:
    using TKey = std::pair<std::uintptr_t, std::uint32_t>;
    // The shell tells icons apart by window and 32-bit identifier.
    static TKey Key(const TNotifyIconRecord &Icon)
    {
        return {HandleValue(Icon.Wnd), static_cast<std::uint32_t>(Icon.Id)};
    }

    static bool Notify(DWORD Message, const TNotifyIconRecord &Icon)
    {
        NOTIFYICONDATAA data = SystemRecord(Icon);
        return Shell_NotifyIconA(Message, &data) != FALSE;
    }

    // The icons this program added and has not deleted.
    std::set<TKey> FAdded;
};

} // namespace

INotificationArea &NotificationArea()
{
    static TWin32NotificationArea area;
    return area;
}

} // namespace corvale::win32
