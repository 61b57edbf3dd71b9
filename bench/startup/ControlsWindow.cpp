// The second yardstick of the start-up benchmark: the bare window with the
// system's own controls that Corvale's main window shows at the start (a menu
// bar, a drop-down list, a report list view with its header and a screenful
// of rows, common controls 6 through the program's manifest), made and shown
// with no framework and no document. What it costs over the bare window is
// what the window system asks for those controls; Corvale's time over it is
// what is left to its own code.
#include "Yardstick.h"

#include <commctrl.h>

namespace {

constexpr int Rows = 12;
constexpr int Columns = 4;

LRESULT CALLBACK WndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // The rows' texts come on demand, as Corvale's do.
    if (Msg == WM_NOTIFY && reinterpret_cast<NMHDR *>(LParam)->code == LVN_GETDISPINFOW) {
        auto *info = reinterpret_cast<NMLVDISPINFOW *>(LParam);
        if (info->item.mask & LVIF_TEXT)
            lstrcpynW(info->item.pszText, L"Wed, Jun 14, 2027", info->item.cchTextMax);
        return 0;
    }
    return yardstick::WindowProc(Wnd, Msg, WParam, LParam);
}

HMENU MenuBar()
{
    HMENU bar = CreateMenu();
    static const char *const names[] = {"&Application", "&File", "&Event", "&Tools", "Help"};
    for (const char *name : names) {
        HMENU sub = CreatePopupMenu();
        AppendMenuA(sub, MF_STRING, 1, "&Item...");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), name);
    }
    return bar;
}

} // namespace

int WINAPI WinMain(HINSTANCE Instance, HINSTANCE, LPSTR, int Show)
{
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&classes);
    HWND wnd = yardstick::MakeWindow(Instance, WndProc, "ControlsWindow", "Controls window",
                                     WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, MenuBar());
    HFONT font = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    HWND combo = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 200, 6, 184, 200, wnd,
                                 nullptr, Instance, nullptr);
    SendMessageA(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                                WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHAREIMAGELISTS | LVS_SINGLESEL |
                                    LVS_SHOWSELALWAYS,
                                4, 35, 394, 150, wnd, nullptr, Instance, nullptr);
    SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_INFOTIP | LVS_EX_FULLROWSELECT);
    for (int i = 0; i < Columns; ++i) {
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 90;
        column.pszText = const_cast<char *>("Column");
        SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    for (int i = 0; i < Rows; ++i) {
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = LPSTR_TEXTCALLBACKA;
        SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    const int result = yardstick::Run(wnd, Show);
    DeleteObject(font);
    return result;
}
