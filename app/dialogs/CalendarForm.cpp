/*
 * Shows the system's month calendar in a borderless window that the user sizes by its edges. The
 * constructor restores the stored size and builds the title strip with the calendar under it; the
 * destructor writes the size back. Sizing works through hit tests: the controls that cover the
 * edge band call themselves transparent there, so the question reaches the form, which answers
 * with an edge or corner. The calendar control holds a date of its own while it has no window and
 * passes it on when one is made.
 */
#include "app/dialogs/CalendarForm.h"

#include "app/dialogs/logic/WindowSizing.h"
#include "framework/Builder.h"
#include "model/AppSettings.h"
#include "model/Clock.h"

#include <algorithm>
#include <commctrl.h>
#include <windowsx.h>

namespace corvale {

TToolWindowSlot<TfmCalendar> fmCalendar;

namespace {

constexpr int CalendarMinWidth = 254;
constexpr int CalendarMinHeight = 220;
constexpr int SizingCorner = 16; // how far along an edge a corner reaches

SYSTEMTIME SystemDay(TDateTime Value)
{
    const TDateParts Parts = DecodeDate(Value);
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(Parts.Year);
    st.wMonth = static_cast<WORD>(Parts.Month);
    st.wDay = static_cast<WORD>(Parts.Day);
    return st;
}

} // namespace

TMonthCalendar::TMonthCalendar(TComponent *AOwner) : TWinControl(AOwner)
{
    // The native month calendar class must be registered before a window of it can be made.
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_DATE_CLASSES};
    InitCommonControlsEx(&icc);
    FDate = corvale::Date();
}

void TMonthCalendar::CreateParams(TCreateParams &Params)
{
    TWinControl::CreateParams(Params);
    Params.NativeClass = MONTHCAL_CLASSA;
}

void TMonthCalendar::CreateWnd()
{
    TWinControl::CreateWnd();
    // A new native window knows nothing of the date held so far, so it is sent again whenever the
    // window is made.
    SetDate(FDate);
}

TDateTime TMonthCalendar::Date() const
{
    if (HandleAllocated()) {
        SYSTEMTIME st{};
        // The user's clicks change the native selection without touching FDate, so the control is
        // asked first. FDate answers only without a window or when the message fails.
        if (SendMessageA(WindowHandle(), MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&st)))
            return EncodeDate(st.wYear, st.wMonth, st.wDay);
    }
    return FDate;
}

void TMonthCalendar::SetDate(TDateTime Value)
{
    FDate = DateOf(Value);
    if (HandleAllocated()) {
        SYSTEMTIME st = SystemDay(FDate);
        SendMessageA(WindowHandle(), MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
    }
}

TfmCalendar::TfmCalendar(TComponent *AOwner) : TStandaloneForm(AOwner)
{
    TLoadingScope loading(this);
    SetCaption("Corvale Calendar");
    SetHelpContext(CalendarHelpContext);
    SetConstraints({CalendarMinWidth, CalendarMinHeight, 0, 0});
    // The stored size; the smallest on first use (nothing stored yet).
    SetBounds(0, 0, std::max<int>(AppSettings.CalFormWidth, CalendarMinWidth),
              std::max<int>(AppSettings.CalFormHeight, CalendarMinHeight));
    Chrome.Build(*this, "Corvale Calendar", {ToolTitleHeight, 0, ChromeFooterColor, fsNone});
    MonthCalendar = Place<TMonthCalendar>(paMain, Bounds(0, ToolTitleHeight, ClientWidth(), ClientHeight() - ToolTitleHeight),
                                          [&](TMonthCalendar &c) { c.SetAlign(alClient); });
    OnClose = Method(this, &TfmCalendar::FormClose);
    for (TWinControl *Cover : std::initializer_list<TWinControl *>{paMain, paTitle, MonthCalendar})
        PassEdgesThrough(*Cover);
}

int TfmCalendar::SizingHitCode(LPARAM ScreenPoint) const
{
    RECT Window{};
    GetWindowRect(WindowHandle(), &Window);
    // The macros keep the sign, which matters on a monitor left of the primary one: a point at
    // -1900 in a window that starts at -1920 gives 20.
    const TPoint At{GET_X_LPARAM(ScreenPoint) - Window.left, GET_Y_LPARAM(ScreenPoint) - Window.top};
    // The band stays at least 4 pixels wide where the system's frame is thinner.
    const int Band = std::max(GetSystemMetrics(SM_CXSIZEFRAME), 4);
    switch (SizingZoneAt(At, Window.right - Window.left, Window.bottom - Window.top, Band, SizingCorner)) {
    case TSizingZone::Left:
        return HTLEFT;
    case TSizingZone::Right:
        return HTRIGHT;
    case TSizingZone::Top:
        return HTTOP;
    case TSizingZone::TopLeft:
        return HTTOPLEFT;
    case TSizingZone::TopRight:
        return HTTOPRIGHT;
    case TSizingZone::Bottom:
        return HTBOTTOM;
    case TSizingZone::BottomLeft:
        return HTBOTTOMLEFT;
    case TSizingZone::BottomRight:
        return HTBOTTOMRIGHT;
    case TSizingZone::None:
        break;
    }
    // Stands for "not on the band"; both callers then let the normal handling run.
    return HTNOWHERE;
}

// The window has no frame of its own: the band along its edges sizes it,
// through whichever control lies on the band.
void TfmCalendar::WndProc(TMessage &Message)
{
    if (Message.Msg == WM_NCHITTEST && HandleAllocated() && !IsIconic(WindowHandle())) {
        if (const int Code = SizingHitCode(Message.LParam); Code != HTNOWHERE) {
            Message.Result = Code;
            return;
        }
    }
    TStandaloneForm::WndProc(Message);
}

void TfmCalendar::PassEdgesThrough(TWinControl &Control)
{
    // The former handler is captured before it is replaced and still gets everything else.
    // HTTRANSPARENT makes Windows ask the window beneath, which ends at the form's own WndProc.
    Control.WindowProc = [this, Inner = Control.WindowProc](TMessage &Message) {
        if (Message.Msg == WM_NCHITTEST && HandleAllocated() && SizingHitCode(Message.LParam) != HTNOWHERE) {
            Message.Result = HTTRANSPARENT;
            return;
        }
        Inner(Message);
    };
}

TfmCalendar::~TfmCalendar()
{
    AppSettings.CalFormWidth = static_cast<std::uint16_t>(Width());
    AppSettings.CalFormHeight = static_cast<std::uint16_t>(Height());
}

// A window of its own in the taskbar, that can be minimised.
void TfmCalendar::CreateParams(TCreateParams &Params)
{
    TStandaloneForm::CreateParams(Params);
    Params.Style |= WS_MINIMIZEBOX;
    Params.ExStyle |= WS_EX_APPWINDOW;
}

// Freeing the form runs the destructor, and that is what stores the size.
void TfmCalendar::FormClose(TObject *, TCloseAction &Action) { Action = caFree; }

} // namespace corvale
