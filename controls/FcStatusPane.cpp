/*
 * Paints the caption panes of a status bar, keeps their width and colours up to date, and drives
 * the ones that refresh on a timer. Property writes that change a value store it and ask, where
 * needed, for a repaint or a new width. Painting draws the frame first and the caption inside it,
 * from the theme or from the pane's own colours. Blinking arrives as messages that swap the
 * current text colour. Polling panes share one process-wide list and timer, made with the first
 * pane and freed with the last. A clock tick redraws just the caption, and only when the formatted
 * text has changed.
 */
#include "controls/FcStatusPane.h"

#include "controls/FcBlinkingControlsList.h"
#include "controls/PaintSteps.h"
#include "controls/FramePainters.h"
#include "controls/Gradient.h"
#include "controls/logic/ColorMath.h"
#include "framework/Hint.h"
#include "framework/ThemeServices.h"
#include "framework/Timer.h"
#include "framework/WinControl.h"

#include <vssym32.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace corvale {

// ---- pane -----------------------------------------------------------------

TFcCustomStatusPane::TFcCustomStatusPane(TComponent *AOwner) : TGraphicControl(AOwner)
{
    SetBounds(Left(), Top(), 100, 20);
    // The fill starts as the control's own colour and the text colours as the font's.
    // FParentFillColor is true by default, so later colour messages keep the fill in step.
    FFillColor = Color();
    FNormalColor = FCurrentColor = Font().Color();
    TFcBlinkingControlsList::AddControl(this);
}

TFcCustomStatusPane::~TFcCustomStatusPane()
{
    Destroying();
    // The shared services are left while the pane is still whole: the hint listener captures this
    // and the blinking list knows the pane, so either could otherwise reach a freed object.
    SetAutoHint(false);
    SetFrameController(nullptr);
    TFcBlinkingControlsList::RemoveControl(this);
}

void TFcCustomStatusPane::Notification(TComponent *component, TOperation operation)
{
    TGraphicControl::Notification(component, operation);
    FFrameController.Notification(component, operation);
}

void TFcCustomStatusPane::UpdateFrameSettings()
{
    const TFcFrameController *fc = FFrameController.Get();
    if (!fc || !fc->FrameVisible())
        return;
    FFrameStyle = fc->FrameStyle();
    FFlatColor = fc->FrameColor();
    // With the adjustment at zero, DrawFrame works from the controller's colour without the pane's
    // own default shift of 30.
    FFlatColorAdjustment = 0;
    // SetFillColor also clears FParentFillColor. It runs before SetParentColor so that a colour
    // message caused by that call leaves the controller's fill colour in place.
    SetFillColor(fc->Color());
    SetParentColor(fc->ParentColor());
    Invalidate();
}

// The result of AddHintListener is kept because removal needs it. The equality test keeps a second
// listener from being added.
void TFcCustomStatusPane::SetAutoHint(bool value)
{
    if (value == FAutoHint)
        return;
    FAutoHint = value;
    if (value)
        FHintListener = Hints().AddHintListener([this](const std::string &hint) { SetCaption(hint); });
    else
        Hints().RemoveHintListener(FHintListener);
}

bool TFcCustomStatusPane::Themed() const
{
    auto *bar = dynamic_cast<IFcStatusBarHost *>(Parent());
    return bar && bar->StatusThemeAware() && ThemeServices().ThemesEnabled();
}

void TFcCustomStatusPane::SetAlignment(TAlignment value)
{
    if (value == FAlignment)
        return;
    FAlignment = value;
    Invalidate();
}

void TFcCustomStatusPane::SetAutoSize(bool value)
{
    if (value == FAutoSize)
        return;
    FAutoSize = value;
    RecomputeWidth();
}

void TFcCustomStatusPane::SetBorderWidth(int value)
{
    if (value == FBorderWidth)
        return;
    FBorderWidth = value;
    Invalidate();
}

void TFcCustomStatusPane::SetCaptionOffset(int value)
{
    if (value == FCaptionOffset)
        return;
    FCaptionOffset = value;
    Invalidate();
    RecomputeWidth();
}

void TFcCustomStatusPane::SetDefaultWidth(int value)
{
    if (value == FDefaultWidth)
        return;
    FDefaultWidth = value;
    RecomputeWidth();
}

void TFcCustomStatusPane::SetFillColor(TColor value)
{
    // An explicit colour ends the link to the control's colour even when the value is the same, so
    // the flag is cleared before the comparison.
    FParentFillColor = false;
    if (value == FFillColor)
        return;
    FFillColor = value;
    Invalidate();
}

void TFcCustomStatusPane::SetParentFillColor(bool value)
{
    if (value == FParentFillColor)
        return;
    FParentFillColor = value;
    if (value && Parent() && !IsLoading()) {
        FFillColor = Color();
        Invalidate();
    }
}

void TFcCustomStatusPane::SetFlatColor(TColor value)
{
    if (value == FFlatColor)
        return;
    FFlatColor = value;
    Invalidate();
}

void TFcCustomStatusPane::SetFlatColorAdjustment(int value)
{
    if (value == FFlatColorAdjustment)
        return;
    FFlatColorAdjustment = value;
    Invalidate();
}

void TFcCustomStatusPane::SetFrameStyle(TFrameStyle value)
{
    if (value == FFrameStyle)
        return;
    FFrameStyle = value;
    Invalidate();
}

void TFcCustomStatusPane::SetBlinking(bool value)
{
    if (value == FBlinking)
        return;
    FBlinking = value;
    // The blink may be ended during its on phase, so the normal colour is put back here. Starting
    // needs no repaint, as the pane changes with the next CM_FCBLINKSTATE.
    if (!value) {
        FCurrentColor = FNormalColor;
        Repaint();
    }
}

void TFcCustomStatusPane::SetBlinkColor(TColor value)
{
    if (value == FBlinkColor)
        return;
    FBlinkColor = value;
    Invalidate();
}

void TFcCustomStatusPane::Blink(bool on)
{
    FCurrentColor = on ? FBlinkColor : FNormalColor;
    Repaint();
}

void TFcCustomStatusPane::Loaded()
{
    TGraphicControl::Loaded();
    // WndProc ignores font colours while loading, so the loaded font's colour is taken here, and
    // the width that RecomputeWidth held back is settled.
    FNormalColor = FCurrentColor = Font().Color();
    RecomputeWidth();
}

// Measures PaneText() on a screen DC, so it works before the parent has a window. An empty text
// skips measuring and passes a caption width of 0.
int TFcCustomStatusPane::GetAutoWidth()
{
    const std::string text = PaneText();
    int captionWidth = 0;
    if (!text.empty()) {
        HDC dc = GetDC(nullptr);
        TCanvas canvas(dc);
        canvas.Font().Assign(Font());
        TRect r = GetClientRect();
        // DT_CALCRECT draws nothing and resizes r to the text; DT_NOPREFIX counts an ampersand as
        // a visible character.
        canvas.DrawText(text, r, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
        captionWidth = r.Width();
        // The canvas is destroyed after ReleaseDC has run, so it lets go of the handle first.
        canvas.SetHandle(nullptr);
        ReleaseDC(nullptr, dc);
    }
    return PaneAutoWidth(!text.empty(), FBorderWidth, captionWidth, FCaptionOffset, FDefaultWidth);
}

void TFcCustomStatusPane::RecomputeWidth()
{
    if (!FAutoSize || IsLoading())
        return;
    SetWidth(GetAutoWidth());
}

TRect TFcCustomStatusPane::GetInteriorRect()
{
    return PaneInteriorRect(GetClientRect(), FFrameStyle, FBorderWidth, false);
}

bool TFcCustomStatusPane::IsAtSizeGrip(const TRect &r) const
{
    auto *bar = dynamic_cast<IFcStatusBarHost *>(Parent());
    if (!bar || !bar->SizeGripShown())
        return false;
    const TPoint right = ClientToScreen(TPoint{r.Right, 0});
    const TPoint barRight = Parent()->ClientToScreen(TPoint{Parent()->ClientWidth(), 0});
    return right.X >= barRight.X;
}

void TFcCustomStatusPane::DrawFrame(TCanvas &canvas)
{
    const TRect client = GetClientRect();
    if (Themed()) {
        ThemeServices().DrawElement(canvas.Handle(), L"STATUS", SP_PANE, 0, client);
        return;
    }
    // The margin outside the frame takes Color(), while DrawCaption fills the inside with
    // FFillColor. With a 100 by 20 pane and a border of 1, the frame lies in (1, 1, 99, 19).
    FillRectIn(canvas, client, Color());
    const TRect r = InflateRect(client, -FBorderWidth, -FBorderWidth);
    if (FFrameStyle == fsFlat)
        FlatFrameIn(canvas, r, AdjustColor(FFlatColor, FFlatColorAdjustment));
    else
        PaintFrameStyle(canvas, r, FFrameStyle, AllSides());
}

void TFcCustomStatusPane::DrawCaption(TCanvas &canvas, const std::string &text)
{
    const TRect r = GetInteriorRect();
    canvas.Font().Assign(Font());
    canvas.Font().SetColor(FCurrentColor);
    const TPaneAlignment align = FAlignment == taRightJustify ? TPaneAlignment::Right
                                 : FAlignment == taCenter     ? TPaneAlignment::Center
                                                              : TPaneAlignment::Left;
    const TPoint p = PaneCaptionOrigin(r, align, FCaptionOffset, canvas.TextHeight("Pp"));
    HDC dc = canvas.Handle();
    // p.X is the left edge, centre or right edge of the text, and the DC's alignment must match
    // it. The old setting is put back at the end because the DC outlives this call.
    const UINT oldAlign = SetTextAlign(dc, (align == TPaneAlignment::Right    ? TA_RIGHT
                                            : align == TPaneAlignment::Center ? TA_CENTER
                                                                              : TA_LEFT) |
                                               TA_TOP);
    const bool themed = Themed();
    // With a bar of 400 by 22 and the pane at (300, 2), the rectangle is (-300, -2, 100, 20) in
    // pane coordinates. The background has to be drawn again because the themed text uses a clear
    // brush and would otherwise pile up on the old text.
    if (themed && Parent()) {
        // The bar's themed background, as it lies under the caption: the
        // whole bar's element placed where the bar lies, clipped to the
        // caption (no bar-sized picture on every tick of a clock pane).
        ThemeServices().DrawElement(dc, L"STATUS", 0, 0,
                                    Rect(-Left(), -Top(), Parent()->Width() - Left(), Parent()->Height() - Top()),
                                    &r);
    }
    if (!Enabled()) {
        // Embossed: the highlight one pixel down and right, the shadow over it.
        if (!themed) {
            canvas.Brush().SetColor(FFillColor);
            canvas.FillRect(r);
        }
        // A clear brush keeps the shadow text from wiping out the highlight text beneath it.
        canvas.Brush().SetStyle(bsClear);
        canvas.Font().SetColor(clBtnHighlight);
        canvas.TextRect(r, p.X + 1, p.Y + 1, text);
        canvas.Font().SetColor(clBtnShadow);
        canvas.TextRect(r, p.X, p.Y, text);
        canvas.Brush().SetStyle(bsSolid);
    } else if (themed) {
        canvas.Brush().SetStyle(bsClear);
        canvas.TextRect(r, p.X, p.Y, text);
        canvas.Brush().SetStyle(bsSolid);
    } else {
        canvas.Brush().SetColor(FFillColor);
        canvas.TextRect(r, p.X, p.Y, text);
    }
    SetTextAlign(dc, oldAlign);
}

void TFcCustomStatusPane::PaintTo(TCanvas &canvas)
{
    DrawFrame(canvas);
    DrawCaption(canvas, PaneText());
}

void TFcCustomStatusPane::Paint() { PaintTo(Canvas()); }

void TFcCustomStatusPane::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case CM_TEXTCHANGED:
        TGraphicControl::WndProc(m);
        if (!FQuietText)
            Invalidate();
        RecomputeWidth();
        return;
    case CM_COLORCHANGED:
    case CM_PARENTCOLORCHANGED:
        TGraphicControl::WndProc(m);
        if (FParentFillColor) {
            FFillColor = Color();
            Invalidate();
        }
        return;
    case CM_FONTCHANGED:
        TGraphicControl::WndProc(m);
        if (!IsLoading()) {
            FNormalColor = Font().Color();
            // During a blink the colour on screen is left alone; the next off phase shows the new
            // font colour.
            if (!FBlinking)
                FCurrentColor = FNormalColor;
            RecomputeWidth();
        }
        return;
    case CM_FCBLINKQUERY:
        m.Result = FBlinking ? 1 : 0;
        return;
    case CM_FCBLINKSTATE:
        Blink(m.WParam != 0);
        return;
    case CM_MOUSEENTER:
        TGraphicControl::WndProc(m);
        if (!IsDesigning())
            Fire(OnMouseEnter, this);
        return;
    case CM_MOUSELEAVE:
        TGraphicControl::WndProc(m);
        if (!IsDesigning())
            Fire(OnMouseLeave, this);
        return;
    }
    TGraphicControl::WndProc(m);
}

// ---- polling list ---------------------------------------------------------

namespace {

// One process-wide timer and the polling panes in creation order.
struct TFcPollingList : TObject {
    std::unique_ptr<TTimer> Timer;
    std::vector<TFcPollingStatus *> Panes;
    bool Active = true;
    unsigned Interval = 500;
};

std::unique_ptr<TFcPollingList> &PollingList()
{
    static std::unique_ptr<TFcPollingList> list;
    return list;
}

} // namespace

TFcPollingStatus::TFcPollingStatus(TComponent *AOwner) : TFcCustomStatusPane(AOwner)
{
    auto &list = PollingList();
    if (!list) {
        list = std::make_unique<TFcPollingList>();
        list->Timer = std::make_unique<TTimer>(nullptr);
        list->Timer->SetOnTimer([](TObject *) { PollAll(); });
    }
    // The last pane takes the list with it, so settings made through SetInterval or SetActive are
    // lost then and the next pane starts from these defaults.
    if (list->Panes.empty()) {
        // The first polling pane: the shared timer starts enabled at 500 ms.
        list->Active = true;
        list->Interval = 500;
        list->Timer->SetInterval(list->Interval);
        list->Timer->SetEnabled(true);
    }
    list->Panes.push_back(this);
}

TFcPollingStatus::~TFcPollingStatus()
{
    auto &list = PollingList();
    if (!list)
        return;
    std::erase(list->Panes, this);
    // Even from inside a tick of the list's own timer: the tick notices.
    if (list->Panes.empty())
        list.reset();
}

void TFcPollingStatus::PollAll()
{
    TFcPollingList *list = PollingList().get();
    if (!list)
        return;
    // A handler may free a pane, or every pane and with the last one this
    // list: walk a copy, skip panes that are gone, stop once the list is.
    TLifeGuard alive(list);
    const std::vector<TFcPollingStatus *> panes = list->Panes;
    for (TFcPollingStatus *pane : panes) {
        if (!alive)
            return;
        // With panes A, B and C, if A's handler frees B, the copy still holds B's address, but the
        // search in the live list fails and B is passed over without being dereferenced.
        if (std::find(list->Panes.begin(), list->Panes.end(), pane) == list->Panes.end())
            continue;
        // A hidden pane gets no tick, so a hidden clock catches up at the first tick after it is
        // shown.
        if (pane->Visible())
            pane->TimerExpired();
    }
}

TTimer *TFcPollingStatus::SharedTimer()
{
    auto &list = PollingList();
    return list ? list->Timer.get() : nullptr;
}

bool TFcPollingStatus::Active() const { return PollingList() ? PollingList()->Active : false; }

void TFcPollingStatus::SetActive(bool value)
{
    if (auto &list = PollingList()) {
        list->Active = value;
        list->Timer->SetEnabled(value);
    }
}

unsigned TFcPollingStatus::Interval() const { return PollingList() ? PollingList()->Interval : 0; }

void TFcPollingStatus::SetInterval(unsigned value)
{
    if (auto &list = PollingList()) {
        list->Interval = value;
        list->Timer->SetInterval(value);
    }
}

void TFcPollingStatus::TimerExpired() { Fire(OnTimerExpired, this); }

// ---- clock ----------------------------------------------------------------

namespace {

TClockFormatter &ClockFormatter()
{
    static TClockFormatter formatter;
    return formatter;
}

} // namespace

TClockFormatter SetClockFormatter(TClockFormatter Formatter)
{
    // The old formatter goes back to the caller, who can restore it later. Clocks pick up the new
    // one at their next update.
    return std::exchange(ClockFormatter(), std::move(Formatter));
}

TFcClockStatus::TFcClockStatus(TComponent *AOwner) : TFcPollingStatus(AOwner)
{
    SetWidth(150);
    UpdateClock();
}

void TFcClockStatus::SetFormat(const std::string &value)
{
    if (value == FFormat)
        return;
    FFormat = value;
    UpdateClock();
    Invalidate();
}

void TFcClockStatus::Loaded()
{
    TFcPollingStatus::Loaded();
    UpdateClock();
}

void TFcClockStatus::TimerExpired()
{
    // UpdateClock runs OnGetDateTime, whose handler may free this pane, so OnTimerExpired is fired
    // only if the pane is still there.
    if (Survives(this, [this] { UpdateClock(); }))
        TFcPollingStatus::TimerExpired();
}

TRect TFcClockStatus::GetInteriorRect()
{
    const TRect client = GetClientRect();
    return PaneInteriorRect(client, FrameStyle(), BorderWidth(), IsAtSizeGrip(client));
}

void TFcClockStatus::UpdateClock()
{
    const TClockFormatter &formatter = ClockFormatter();
    // The handler gets the formatter's time, or 0 without one, and may change t in place. A false
    // result from Fire means the pane is gone, so nothing may be touched after it.
    double t = formatter.Now ? formatter.Now() : 0.0;
    if (!Fire(OnGetDateTime, this, t))
        return;
    const std::string text = formatter.Format ? formatter.Format(FFormat, t) : std::string();
    if (text == FLastText)
        return;
    // Stored before SetCaption, because the text message makes RecomputeWidth measure PaneText(),
    // which is FLastText here.
    FLastText = text;
    FQuietText = true;
    SetCaption(text);
    FQuietText = false;
    RecomputeWidth();
    // Only the caption area is redrawn, not the frame.
    if (Parent() && Parent()->HandleAllocated() && Showing()) {
        ++FCaptionRedraws;
        DrawCaption(Canvas(), text);
    }
}

} // namespace corvale
