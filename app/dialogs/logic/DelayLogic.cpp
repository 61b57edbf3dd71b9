/*
 * Pure arithmetic for the delay window: the result pairs the window's screen rectangle with the
 * panel's position inside it, so a caller can apply either placement the same way.
 */
#include "app/dialogs/logic/DelayLogic.h"

namespace corvale {

std::string DelayText(int Seconds)
{
    return "Corvale delayed for " + std::to_string(Seconds) + " seconds. " + "\r\n" + "Please wait.";
}

TDelayPlacement DelayOverOwner(TPoint OwnerClientOrigin, int OwnerWidth, int OwnerHeight)
{
    // The size is 2 less to match the start at (1, 1). An owner of 402 by 202 gives a window of
    // 400 by 200 with the panel at (75, 65).
    int w = OwnerWidth - 2, h = OwnerHeight - 2;
    // Truncating toward zero, also when the owner is smaller than the panel.
    return {Bounds(OwnerClientOrigin.X, OwnerClientOrigin.Y, w, h),
            Point((w - DelayPanelWidth) / 2, (h - DelayPanelHeight) / 2)};
}

TDelayPlacement DelayOnScreen(TRect WorkArea)
{
    return {Bounds(WorkArea.Left + (WorkArea.Width() - DelayPanelWidth) / 2,
                   WorkArea.Top + (WorkArea.Height() - DelayPanelHeight) / 2, DelayPanelWidth,
                   DelayPanelHeight),
            Point(0, 0)};
}

} // namespace corvale
