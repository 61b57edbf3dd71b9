/*
 * Drops a pop-up menu below the button and keeps the press that closes the menu from opening it
 * again. Left presses, clicks without a press and F4 lead to DropDown, which fires OnDropDown,
 * works out the position and shows the menu. FLastDropTime holds the tick taken when DropDown
 * returned, with 0 for none, and FJustDropped marks a click to be swallowed. Handlers may free the
 * button or the menu, so both are checked again after them.
 */
#include "controls/FcMenuButton.h"

#include "controls/SystemQueries.h"
#include "platform/Platform.h"

#include <algorithm>

namespace corvale {

TFcMenuButton::TFcMenuButton(TComponent *AOwner) : TFcBitBtn(AOwner)
{
    FControlStyle.Exclude(csDoubleClicks);
    FWidth = 110;
}

TFcMenuButton::~TFcMenuButton() { SetDropDownMenu(nullptr); }

void TFcMenuButton::SetDropDownMenu(TPopupMenu *value) { SetWatched(FDropDownMenu, value); }

void TFcMenuButton::Notification(TComponent *component, TOperation operation)
{
    TFcBitBtn::Notification(component, operation);
    // The menu may be freed before the button; the pointer must not outlive it.
    if (operation == opRemove && component == FDropDownMenu)
        FDropDownMenu = nullptr;
}

void TFcMenuButton::SetShowArrow(bool value)
{
    if (value == FShowArrow)
        return;
    FShowArrow = value;
    Invalidate();
}

bool TFcMenuButton::DoDropDown() { return Survives(this, [this] { Fire(OnDropDown, FDropDownMenu); }); }

// Needs a menu, which DropDown has checked. Only the top level is measured: a widest caption of 80
// gives 136.
int TFcMenuButton::GetMenuWidth() const
{
    int widest = 0;
    TMenuItem *items = FDropDownMenu->Items();
    for (int i = 0; i < items->Count(); ++i)
        widest = std::max(widest, MenuTextWidth(items->Items(i)->Caption()));
    return widest + 56;
}

bool TFcMenuButton::DropDown()
{
    if (!FDropDownMenu)
        return true;
    if (!DoDropDown())
        return false;
    // The OnDropDown handler may have removed the menu.
    if (!FDropDownMenu)
        return true;
    const bool rtl = UseRightToLeftAlignment();
    TPoint p = ClientToScreen({rtl ? Width() : 0, Height()});
    // A point outside every monitor gives null, and the work area width serves instead.
    HMONITOR monitor = MonitorFromPoint(POINT{p.X, p.Y}, MONITOR_DEFAULTTONULL);
    int right = monitor ? GetMonitorWorkRect(monitor).Right
                        : GetMonitorWorkAreaWidth(Parent() ? Parent()->Handle() : nullptr);
    p.X = MenuDropLeft(p.X, Width(), GetMenuWidth(), right);
    FDropDownMenu->SetPopupComponent(this);
    return Survives(this, [&] { FDropDownMenu->Popup(p.X, p.Y); });
}

void TFcMenuButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TLifeGuard alive(this);
    TFcBitBtn::MouseDown(button, shift, x, y);
    // Without a menu the press is an ordinary button press that clicks.
    if (!alive.Alive() || !FDropDownMenu || button != mbLeft || shift.Contains(ssShift) || shift.Contains(ssCtrl) ||
        shift.Contains(ssAlt) || shift.Contains(ssRight) || shift.Contains(ssMiddle))
        return;
    if (PressClosedMenu(FLastDropTime, Platform().Ticks().TickCount())) {
        // The press that closed the menu: it must not drop it again.
        FJustDropped = true;
        // Cleared so that the next press drops the menu again.
        FLastDropTime = 0;
    } else {
        if (!DropDown())
            return;
        // Set only after DropDown has reported the button alive, since this writes to its fields.
        FJustDropped = true;
        FLastDropTime = Platform().Ticks().TickCount();
        if (FLastDropTime == 0)
            FLastDropTime = 1; // 0 means none pending
    }
    // The menu (or the closing press) took the mouse: end the press here, in
    // both cases, so that the button is neither left captured and pressed nor
    // left with a swallowed click pending for the next Enter or Space.
    SetMouseCapture(false);
    TFcCustomButton::MouseUp(mbLeft, shift, x, y);
}

void TFcMenuButton::Click()
{
    if (FJustDropped) {
        FJustDropped = false;
        return;
    }
    if (FDropDownMenu && !SuppressDropDown()) {
        // A click that no press led to drops the menu through the same path as the mouse. A Click
        // raised by the release at its end finds FJustDropped set, clears it and stops.
        MouseDown(mbLeft, {}, 0, 0);
        return;
    }
    TFcBitBtn::Click();
}

void TFcMenuButton::KeyDown(WORD &key, TShiftState shift)
{
    if (key == VK_F4 && FDropDownMenu) {
        // No click follows F4, so no click is marked to be swallowed.
        if (!DropDown())
            return;
    }
    TFcBitBtn::KeyDown(key, shift);
}

TRect TFcMenuButton::GetContentRect()
{
    TRect r = TFcBitBtn::GetContentRect();
    if (FShowArrow) {
        if (UseRightToLeftAlignment())
            r.Left += 14;
        else
            r.Right -= 14;
    }
    return r;
}

TRect TFcMenuButton::GetGlyphRect()
{
    TRect r = TFcBitBtn::GetGlyphRect();
    if (FShowArrow) {
        // A glyph on the right moves by the full 14 pixels taken for the arrow, a centered one by
        // half, as the middle of the remaining space moves by 7.
        if (Layout() == blGlyphRight)
            r = OffsetRect(r, -14, 0);
        else if (Layout() == blGlyphTop || Layout() == blGlyphBottom)
            r = OffsetRect(r, -7, 0);
    }
    return r;
}

void TFcMenuButton::Paint()
{
    TFcBitBtn::Paint();
    if (!FShowArrow)
        return;
    TCanvas &c = Canvas();
    const TColor color = Enabled() ? clWindowText : clBtnShadow;
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(color);
    c.Pen().SetColor(color);
    const TRect client = ClientRect();
    int x = client.Right - (UseRightToLeftAlignment() ? 8 : 12);
    int y = client.Top + client.Height() / 2 + 2;
    if (ShowPressed()) {
        ++x;
        ++y;
    }
    // The tip points down. Unpressed, left to right, in a client area of 110 by 25, it is at (98,
    // 14) and the upper corners are at (95, 11) and (101, 11).
    c.Polygon({Point(x, y), Point(x - 3, y - 3), Point(x + 3, y - 3)});
}

} // namespace corvale
