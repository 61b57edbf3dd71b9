/*
 * Keeps a container's caption, bevel and border settings, and turns them into the area left for
 * children and a plain painted face. Setters ignore an unchanged value; those that alter the band
 * around the children realign before repainting, so that AdjustClientRect is applied with the new
 * widths.
 */
#include "framework/Panel.h"

namespace corvale {

TCustomPanel::TCustomPanel(TComponent *AOwner) : TCustomControl(AOwner)
{
    FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                     csOpaque,          csDoubleClicks, csReplicatable};
    FWidth = 185;
    FHeight = 41;
    FColor = clBtnFace;
    FParentColor = false;
    Brush().SetColor(FColor);
}

void TCustomPanel::CreateParams(TCreateParams &p)
{
    // The base class fills the styles first, as the redraw bits can be cleared only once they are
    // set.
    TCustomControl::CreateParams(p);
    p.WinClassName = "CorvalePanel";
    // No redraw of the whole panel on every resize: the panel says what moves.
    p.ClassStyle &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TCustomPanel::SetAlignment(TAlignment value)
{
    if (value == FAlignment)
        return;
    FAlignment = value;
    // Alignment moves just the caption, so no child needs realigning.
    Invalidate();
}

void TCustomPanel::SetBevelOuter(TPanelBevel value)
{
    if (value == FBevelOuter)
        return;
    FBevelOuter = value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelInner(TPanelBevel value)
{
    if (value == FBevelInner)
        return;
    FBevelInner = value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelWidth(int value)
{
    if (value == FBevelWidth)
        return;
    FBevelWidth = value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBorderWidth(int value)
{
    if (value == FBorderWidth)
        return;
    FBorderWidth = value;
    Realign();
    Invalidate();
}

void TCustomPanel::AdjustClientRect(TRect &rect)
{
    TCustomControl::AdjustClientRect(rect);
    rect = InflateRect(rect, -FBorderWidth, -FBorderWidth);
    // Any bevel other than bvNone takes its width, bvSpace included. With one bevel of width 1 and
    // a border of 3, each side loses 4, so 185 by 41 leaves 177 by 33.
    int bevel = (FBevelOuter != bvNone ? FBevelWidth : 0) + (FBevelInner != bvNone ? FBevelWidth : 0);
    rect = InflateRect(rect, -bevel, -bevel);
}

void TCustomPanel::Paint()
{
    // The plain look: the face colour and the caption; the library's panels draw their own.
    TCanvas &c = Canvas();
    TRect r = ClientRect();
    c.Brush().SetColor(Color());
    c.FillRect(r);
    if (!Caption().empty()) {
        c.Font().Assign(Font());
        // A clear brush lets the face show behind the letters; the solid style is put back
        // afterwards for later fills.
        c.Brush().SetStyle(bsClear);
        UINT align = FAlignment == taLeftJustify    ? DT_LEFT
                     : FAlignment == taRightJustify ? DT_RIGHT
                                                    : DT_CENTER;
        c.DrawText(Caption(), r, DT_SINGLELINE | DT_VCENTER | align);
        c.Brush().SetStyle(bsSolid);
    }
}

} // namespace corvale
