/*
 * Wraps the system's date and time picker control and adds a framed variant with flat drop button,
 * calendar colours and a sized drop-down calendar. The value and the checkbox state live in the
 * window while there is one; fields hold them across a re-creation, read back in DestroyWnd and
 * sent again in CreateWnd. User changes arrive as reflected notifications in WndProc, which
 * updates the fields before it calls the virtual Change, DropDown and CloseUp. The framed class
 * hooks into the same steps: colours go out after window creation, the button is painted after the
 * system's own painting, and the calendar is adjusted as it drops.
 */
#include "controls/FcDateTimePicker.h"

#include <commctrl.h>
#include <vssym32.h>

namespace corvale {

namespace {

// wDayOfWeek stays zero, as the stamp's date and time fields alone are carried over.
SYSTEMTIME ToSystemTime(TDateTime value)
{
    TPickerStamp s = StampFromDateTime(value);
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(s.Year);
    st.wMonth = static_cast<WORD>(s.Month);
    st.wDay = static_cast<WORD>(s.Day);
    st.wHour = static_cast<WORD>(s.Hour);
    st.wMinute = static_cast<WORD>(s.Minute);
    st.wSecond = static_cast<WORD>(s.Second);
    st.wMilliseconds = static_cast<WORD>(s.MSec);
    return st;
}

TDateTime FromSystemTime(const SYSTEMTIME &st)
{
    return DateTimeFromStamp(
        {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds});
}

} // namespace

// --- TDateTimePicker ---

TDateTimePicker::TDateTimePicker(TComponent *AOwner) : TEditBase(AOwner)
{
    // Registers the picker's window class, which has to exist before CreateParams' class name can
    // be used to make a window.
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_DATE_CLASSES};
    InitCommonControlsEx(&icc);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    FDateTime = FromSystemTime(now);
    SetBounds(0, 0, 186, 21);
}

void TDateTimePicker::CreateParams(TCreateParams &p)
{
    TEditBase::CreateParams(p);
    p.NativeClass = DATETIMEPICK_CLASSA;
    // DTS_TIMEFORMAT already contains the DTS_UPDOWN bit, so a time picker gets its up-down pair
    // whatever FDateMode says.
    if (FKind == dtkTime)
        p.Style |= DTS_TIMEFORMAT;
    else if (FDateMode == dmUpDown)
        p.Style |= DTS_UPDOWN;
    if (FShowCheckbox)
        p.Style |= DTS_SHOWNONE;
}

void TDateTimePicker::CreateWnd()
{
    TEditBase::CreateWnd();
    SendDateTime();
    // The format lives in this object, so a window made again keeps it.
    if (!FFormat.empty())
        SendMessageA(WindowHandle(), DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(FFormat.c_str()));
}

void TDateTimePicker::DestroyWnd()
{
    // Must run before the base class destroys the window, since both calls ask the control. When
    // the box is cleared, DateTime returns the kept FDateTime, so the last valid date survives.
    if (HandleAllocated()) {
        FDateTime = DateTime();
        FChecked = Checked();
    }
    FDroppedDown = false;
    TEditBase::DestroyWnd();
}

void TDateTimePicker::SendDateTime()
{
    if (!HandleAllocated())
        return;
    // The control may notify from inside SendMessage; while this flag is set, WndProc drops the
    // change notification, so a value set by the program doesn't reach Change.
    FSetting = true;
    SYSTEMTIME st = ToSystemTime(FDateTime);
    SendMessageA(WindowHandle(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    // The date goes in first and the box is cleared afterwards, because GDT_NONE carries no date
    // of its own.
    if (FShowCheckbox && !FChecked)
        SendMessageA(WindowHandle(), DTM_SETSYSTEMTIME, GDT_NONE, 0);
    FSetting = false;
}

TDateTime TDateTimePicker::DateTime() const
{
    if (!WindowHandle())
        return FDateTime;
    SYSTEMTIME st{};
    // With its box cleared the control answers GDT_NONE and gives no date, so the last known one
    // is returned.
    if (SendMessageA(WindowHandle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) != GDT_VALID)
        return FDateTime;
    return FromSystemTime(st);
}

void TDateTimePicker::SetDateTime(TDateTime value)
{
    FDateTime = value;
    // Setting a value also ticks the checkbox; otherwise SendDateTime would clear it again right
    // after sending the date.
    FChecked = true;
    SendDateTime();
}

TDateTime TDateTimePicker::Date() const { return WithTime(DateTime(), 0); }

TDateTime TDateTimePicker::Time() const { return WithDate(DateTime(), 0); }

void TDateTimePicker::SetKind(TDateTimeKind value)
{
    if (FKind == value)
        return;
    FKind = value;
    // The kind is a window style chosen at creation, so the window is made again. The date mode
    // and the checkbox follow the same path.
    RecreateWnd();
}

void TDateTimePicker::SetDateMode(TDTDateMode value)
{
    if (FDateMode == value)
        return;
    FDateMode = value;
    RecreateWnd();
}

void TDateTimePicker::SetShowCheckbox(bool value)
{
    if (FShowCheckbox == value)
        return;
    FShowCheckbox = value;
    RecreateWnd();
}

bool TDateTimePicker::Checked() const
{
    // Without a checkbox the control has no "none" state to report, so the kept flag answers.
    if (!WindowHandle() || !FShowCheckbox)
        return FChecked;
    SYSTEMTIME st{};
    return SendMessageA(WindowHandle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) == GDT_VALID;
}

void TDateTimePicker::SetChecked(bool value)
{
    // Takes over the control's current date first, as SendDateTime sends FDateTime and would
    // otherwise put back an older one.
    if (HandleAllocated())
        FDateTime = DateTime();
    FChecked = value;
    SendDateTime();
}

void TDateTimePicker::SetFormat(const std::string &value)
{
    FFormat = value;
    if (HandleAllocated())
        SendMessageA(WindowHandle(), DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(FFormat.c_str()));
}

HWND TDateTimePicker::CalendarHandle() const
{
    // The control has a calendar window just while it is dropped down; at other times the message
    // returns null.
    if (!WindowHandle())
        return nullptr;
    return reinterpret_cast<HWND>(SendMessageA(WindowHandle(), DTM_GETMONTHCAL, 0, 0));
}

void TDateTimePicker::WndProc(TMessage &m)
{
    if (m.Msg == CN_NOTIFY) {
        const auto *hdr = reinterpret_cast<const NMHDR *>(m.LParam);
        switch (hdr->code) {
        case DTN_DATETIMECHANGE: {
            // The control also reports values the program set and drops
            // that end where they began: only a different value is a change.
            if (FSetting)
                return;
            const auto *n = reinterpret_cast<const NMDATETIMECHANGE *>(m.LParam);
            bool checked = n->dwFlags == GDT_VALID;
            // Clearing the box delivers no date, so the old one stays and only the flag differs:
            // FChecked goes from true to false, which still counts as a change.
            TDateTime value = checked ? FromSystemTime(n->st) : FDateTime;
            if (value == FDateTime && checked == FChecked)
                return;
            FDateTime = value;
            FChecked = checked;
            Change();
            return;
        }
        case DTN_DROPDOWN:
            // Set before the virtual call, so that DroppedDown is already true for handlers and
            // overrides; the close-up case clears it first in the same way.
            FDroppedDown = true;
            DropDown();
            return;
        case DTN_CLOSEUP:
            FDroppedDown = false;
            CloseUp();
            return;
        default:
            break;
        }
    }
    TEditBase::WndProc(m);
}

// --- TFcMonthCalColors ---

TFcMonthCalColors::TFcMonthCalColors(TFcDateTimePicker *owner) : FOwner(owner), FColors(DefaultMonthCalColors())
{
}

void TFcMonthCalColors::SetColor(TMonthCalColorIndex index, TColor value)
{
    FColors[index] = value;
    Send(index);
}

void TFcMonthCalColors::Send(TMonthCalColorIndex index) const
{
    // Without a window the colour is just kept in FColors; CreateWnd sends the whole set later.
    // The index is passed on as the message's own colour number, so the enum's order must match
    // the MCSC_ constants. ColorToRGB turns system colours into the plain RGB the message needs.
    if (FOwner && FOwner->HandleAllocated())
        SendMessageA(FOwner->WindowHandle(), DTM_SETMCCOLOR, static_cast<WPARAM>(index),
                     static_cast<LPARAM>(ColorToRGB(FColors[index])));
}

void TFcMonthCalColors::SendAll() const
{
    for (int i = 0; i < kMonthCalColorCount; ++i)
        Send(static_cast<TMonthCalColorIndex>(i));
}

// --- TFcDateTimePicker ---

TFcDateTimePicker::TFcDateTimePicker(TComponent *AOwner) : TFcFramed<TDateTimePicker>(AOwner) {}

void TFcDateTimePicker::SetFlatButtons(bool value)
{
    if (FFrame.Props.FlatButtons == value)
        return;
    FFrame.Props.FlatButtons = value;
    Invalidate();
}

void TFcDateTimePicker::SetFlatButtonColor(TColor value)
{
    if (FFlatButtonColor == value)
        return;
    FFlatButtonColor = value;
    Invalidate();
}

void TFcDateTimePicker::CreateWnd()
{
    TFcFramed<TDateTimePicker>::CreateWnd();
    // A new window starts with the system's colours, so the kept ones are sent after each
    // creation.
    FCalColors.SendAll();
}

void TFcDateTimePicker::FrameStateChanged(bool viaMouse, bool inFrame)
{
    // The calendar's popup takes the mouse and the focus for a while: the
    // picker keeps its look until it closes.
    if (DroppedDown())
        return;
    FFrame.FrameStateChanged(viaMouse, inFrame);
    // With flat buttons alone, just the drop button's strip is passed for redrawing; with frame
    // hot tracking no strip is passed, as more than the button changes its look.
    if (FlatButtons() || FrameHotTrack()) {
        TRect strip = DropButtonStrip(ClientRect(), GetSystemMetrics(SM_CXVSCROLL));
        RedrawHotLook(FrameHotTrack() ? nullptr : &strip);
    }
    ApplyStateColor();
}

void TFcDateTimePicker::WndProc(TMessage &m)
{
    if (m.Msg != WM_PAINT) {
        TFcFramed<TDateTimePicker>::WndProc(m);
        return;
    }
    // The system paints first and the flat button goes over its drop button; the other way round
    // it would be covered.
    TFcFramed<TDateTimePicker>::WndProc(m);
    // A time picker shows an up-down pair where a date picker has its
    // drop button: only a date picker's button is painted flat.
    if (!FrameVisible() || ThemedFraming() || DateMode() != dmComboBox || Kind() != dtkDate ||
        !FlatButtons() || !HandleAllocated())
        return;
    // A device context in WParam means the caller wants the picture drawn there, so the button
    // goes to that context and not to the window.
    if (m.WParam) {
        PaintFlatButton(reinterpret_cast<HDC>(m.WParam), true);
    } else {
        HDC dc = GetDC(WindowHandle());
        PaintFlatButton(dc, false);
        ReleaseDC(WindowHandle(), dc);
    }
}

void TFcDateTimePicker::PaintFlatButton(HDC dc, bool printing)
{
    const int scroll = GetSystemMetrics(SM_CXVSCROLL);
    TRect r = FlatDropButtonRect(Width(), Height(), scroll, printing);
    // Focus counts as hot as well as the mouse. When neither holds, the cold look below wins even
    // over the dropped state.
    const bool hot = FFrame.FocusFlag || FFrame.MouseOver;
    const bool dropped = DroppedDown();
    TCanvas canvas;
    canvas.SetHandle(dc);
    TColor outline = FFlatButtonColor;
    TDropArrowShift shift = dropped ? dasPressed : dasHot;
    if (!hot) {
        // Fill and arrow outline both take the control's own colour, which hides the system's
        // button and leaves just the arrow.
        canvas.Brush().SetColor(Color());
        canvas.FillRect(r);
        outline = Color();
        shift = dasCold;
    } else if (ThemeServices().ThemesEnabled()) {
        ThemeServices().DrawElement(dc, L"TOOLBAR", TP_BUTTON, dropped ? TS_PRESSED : TS_HOT, r);
    } else {
        PaintFlatButtonFace(canvas, r, FFlatButtonColor, dropped);
    }
    auto arrow = FlatDropArrow(r, scroll, Height(), shift);
    canvas.Pen().SetColor(outline);
    canvas.Brush().SetColor(Enabled() ? clBlack : clBtnShadow);
    canvas.Polygon(arrow.data(), static_cast<int>(arrow.size()));
    // The context belongs to the caller, so the canvas lets go of it before it is destroyed and
    // before the caller releases it.
    canvas.SetHandle(nullptr);
}

void TFcDateTimePicker::DropDown()
{
    // An up-down picker has no calendar; the sizing is then skipped, but the inherited DropDown
    // still runs.
    if (HWND cal = CalendarHandle()) {
        char first[8] = {};
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, first, sizeof first);
        // The locale's digit and this message count the days alike, from 0 for Monday to 6 for
        // Sunday.
        SendMessageA(cal, MCM_SETFIRSTDAYOFWEEK, 0, FirstDayOfWeekIndex(FFirstDayOfWeek, first));
        auto style = static_cast<std::uint32_t>(GetWindowLongA(cal, GWL_STYLE));
        // The two today styles are negative (MCS_NOTODAY, MCS_NOTODAYCIRCLE) while the options are
        // positive, unlike the week number pair.
        SetWindowLongA(cal, GWL_STYLE,
                       static_cast<LONG>(CalendarStyle(style, {MCS_NOTODAY, MCS_NOTODAYCIRCLE, MCS_WEEKNUMBERS},
                                                       FShowToday, FShowTodayCircle, FShowWeekNumbers)));
        // Where the platform keeps one calendar window across drops, its
        // size is already the widened one: start from the size first seen.
        if (cal != FSizedCalendar) {
            RECT wr;
            GetWindowRect(cal, &wr);
            FSizedCalendar = cal;
            FCalendarMonth = {wr.right - wr.left, wr.bottom - wr.top};
        }
        int weekText = 0;
        if (FShowWeekNumbers) {
            HDC dc = GetDC(cal);
            // The text is measured in the picker's font; the old font is selected back before the
            // context is released. With week numbers off, weekText stays 0.
            HGDIOBJ old = SelectObject(dc, Font().Handle());
            SIZE sz{};
            GetTextExtentPoint32A(dc, kWeekNumberSample, 6, &sz);
            weekText = sz.cx;
            SelectObject(dc, old);
            ReleaseDC(cal, dc);
        }
        TSize size = DropDownSize(FCalendarMonth, weekText, FShowWeekNumbers, FDropColumns, FDropRows);
        SetWindowPos(cal, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    }
    // Called last, so that the inherited handling runs with the calendar already styled and sized.
    TFcFramed<TDateTimePicker>::DropDown();
}

} // namespace corvale
