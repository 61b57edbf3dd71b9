/*
 * Draws a caption, can fit its own bounds to the text, and passes its accelerator key on to
 * another control. Measuring and painting share DrawTextFlags, so the computed size matches what
 * is drawn. Setters and messages that change the text's extent go through AdjustBounds, which
 * measures with TextSize and sets the new bounds.
 */
#include "framework/Label.h"

#include "framework/WinControl.h"
#include "framework/logic/LabelLayout.h"

namespace corvale {

TLabel::TLabel(TComponent *AOwner) : TGraphicControl(AOwner)
{
    FControlStyle.Include(csReplicatable).Include(csOpaque);
    FWidth = 65;
    FHeight = 17;
    AdjustBounds();
}

void TLabel::SetAlignment(TAlignment value)
{
    if (value == FAlignment)
        return;
    FAlignment = value;
    Invalidate();
}

void TLabel::SetAutoSize(bool value)
{
    if (value == FAutoSize)
        return;
    FAutoSize = value;
    AdjustBounds();
}

void TLabel::SetWordWrap(bool value)
{
    if (value == FWordWrap)
        return;
    // The flag must be set before AdjustBounds, which measures with it.
    FWordWrap = value;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetTransparent(bool value)
{
    ChangeTransparent(FTransparent, value);
}

void TLabel::SetShowAccelChar(bool value)
{
    if (value == FShowAccelChar)
        return;
    FShowAccelChar = value;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetFocusControl(TWinControl *value) { SetWatched(FFocusControl, value); }

// AdjustBounds does nothing while the label is loading, so the fitting skipped then is made up
// here.
void TLabel::Loaded()
{
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TLabel::Notification(TComponent *component, TOperation operation)
{
    TGraphicControl::Notification(component, operation);
    // Drops the pointer when the control goes away, so that CM_DIALOGCHAR does not use a freed
    // one.
    if (operation == opRemove && component == FFocusControl)
        FFocusControl = nullptr;
}

UINT TLabel::DrawTextFlags() const
{
    UINT flags = DT_EXPANDTABS;
    if (FWordWrap)
        flags |= DT_WORDBREAK;
    // With the prefix on, "&File" is measured and drawn as "File" with an underlined F; with
    // DT_NOPREFIX the ampersand is shown and takes up width.
    if (!FShowAccelChar)
        flags |= DT_NOPREFIX;
    return flags | DrawTextAlignment(FAlignment);
}

TSize TLabel::TextSizeFor(const std::string &Text, int Width) const
{
    // Measured on a screen-compatible device context, so that a label can be
    // sized before its parent has a window.
    HDC dc = CreateCompatibleDC(nullptr);
    TSize size;
    {
        TCanvas canvas(dc);
        canvas.Font().Assign(Font());
        // An empty label keeps the height of one line.
        const std::string text = Text.empty() ? std::string(" ") : Text;
        // When wrapping, Width limits the lines and the height grows; otherwise DT_CALCRECT widens
        // the empty rectangle to fit the text.
        TRect r = Rect(0, 0, FWordWrap ? Width : 0, 0);
        canvas.DrawText(text, r, DrawTextFlags() | DT_CALCRECT);
        size = {r.Width(), r.Height()};
        canvas.SetHandle(nullptr);
    }
    DeleteDC(dc);
    return size;
}

void TLabel::AdjustBounds()
{
    if (!FAutoSize || IsLoading())
        return;
    SetBoundsRect(
        AutoSizeLabelBounds(BoundsRect(), TextSize(), FWordWrap, FAlignment == taRightJustify && !FWordWrap));
}

void TLabel::Paint() { PaintText(Caption()); }

void TLabel::PaintText(std::string_view text)
{
    TCanvas &canvas = Canvas();
    const TRect r = ClientRect();
    if (!FTransparent) {
        canvas.Brush().SetColor(Color());
        canvas.Brush().SetStyle(bsSolid);
        canvas.FillRect(r);
    }
    canvas.Brush().SetStyle(bsClear);
    canvas.Font().Assign(Font());
    const UINT flags = DrawTextFlags();
    if (Enabled()) {
        canvas.DrawText(text, r, flags);
        return;
    }
    // The engraved look of disabled text.
    canvas.Font().SetColor(clBtnHighlight);
    // The highlight copy goes first, one pixel down and right, so that the shadow copy lies on top
    // of it.
    canvas.DrawText(text, OffsetRect(r, 1, 1), flags);
    canvas.Font().SetColor(clBtnShadow);
    canvas.DrawText(text, r, flags);
}

void TLabel::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        TGraphicControl::WndProc(m);
        AdjustBounds();
        return;
    case CM_DIALOGCHAR:
        // The key is taken only if the target can receive the focus; otherwise the message goes on
        // to the inherited handler. A result of 1 reports it as handled.
        if (FFocusControl && FShowAccelChar && Enabled() && IsAccel(static_cast<unsigned>(m.WParam), Caption()) &&
            FFocusControl->CanFocus()) {
            FFocusControl->SetFocus();
            m.Result = 1;
            return;
        }
        break;
    default:
        break;
    }
    TGraphicControl::WndProc(m);
}

} // namespace corvale
