/*
 * Keeps apart borders set by hand and borders set by the style. The public setters clear
 * FAutoStyle unless FApplyingStyle is up, then pass the value to TFcCustomPanel.
 */
#include "controls/FcAutoStylePanel.h"

namespace corvale {

void TFcAutoStylePanel::SetBorderOuter(TFrameStyleEx value)
{
    if (!FApplyingStyle)
        FAutoStyle = false;
    TFcCustomPanel::SetBorderOuter(value);
}

void TFcAutoStylePanel::SetBorderInner(TFrameStyleEx value)
{
    if (!FApplyingStyle)
        FAutoStyle = false;
    TFcCustomPanel::SetBorderInner(value);
}

void TFcAutoStylePanel::SetBorderSides(TSides value)
{
    if (!FApplyingStyle)
        FAutoStyle = false;
    TFcCustomPanel::SetBorderSides(value);
}

void TFcAutoStylePanel::SetStyleBorders(TFrameStyleEx inner, TFrameStyleEx outer, TSides sides)
{
    // The qualified base calls bypass the overrides; the flag covers a virtual border setter
    // reached from inside them.
    FApplyingStyle = true;
    TFcCustomPanel::SetBorderInner(inner);
    TFcCustomPanel::SetBorderOuter(outer);
    TFcCustomPanel::SetBorderSides(sides);
    FApplyingStyle = false;
}

void TFcAutoStylePanel::SetStyleBorderOuter(TFrameStyleEx outer)
{
    FApplyingStyle = true;
    TFcCustomPanel::SetBorderOuter(outer);
    FApplyingStyle = false;
}

} // namespace corvale
