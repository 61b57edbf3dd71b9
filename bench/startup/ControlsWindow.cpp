// The second yardstick of the start-up benchmark: the bare window with the
// system's own controls that Corvale's main window shows at the start (a menu
// bar, a drop-down list, a report list view with its header and a screenful
// of rows, common controls 6 through the program's manifest), made and shown
// with no framework and no document. What it costs over the bare window is
// what the window system asks for those controls; Corvale's time over it is
// what is left to its own code.
#include <windows.h>
#include <commctrl.h>

namespace {

constexpr int Rows = 12;
constexpr int Columns = 4;

LRESULT CALLBACK WndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    switch (Msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Wnd, &ps);
        FillRect(dc, &ps.rcPaint, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        EndPaint(Wnd, &ps);
        return 0;
    }
    case WM_NOTIFY: {
        // The rows' texts come on demand, as Corvale's do.
        auto *header = reinterpret_cast<NMHDR *>(LParam);
        if (header->code == LVN_GETDISPINFOW) {
            auto *info = reinterpret_cast<NMLVDISPINFOW *>(LParam);
            if (info->item.mask & LVIF_TEXT)
                lstrcpynW(info->item.pszText, L"Wed, Jun 14, 2027", info->item.cchTextMax);
        }
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(Wnd, Msg, WParam, LParam);
    }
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
    WNDCLASSA wc{};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = Instance;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = "ControlsWindow";
    RegisterClassA(&wc);
    HWND wnd = CreateWindowA("ControlsWindow", "Controls window", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                             CW_USEDEFAULT, 402, 260, nullptr, MenuBar(), Instance, nullptr);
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
    ShowWindow(wnd, Show);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    DeleteObject(font);
    return 0;
}
