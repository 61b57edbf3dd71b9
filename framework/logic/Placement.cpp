#include "framework/logic/Placement.h"

#include <algorithm>

namespace corvale {

namespace {

TRect CentreIn(TSize size, const TRect &area)
{
    return Bounds(area.Left + (area.Width() - size.cx) / 2, area.Top + (area.Height() - size.cy) / 2, size.cx,
                  size.cy);
}

} // namespace

bool CanCentreOnOwner(const TOwnerPlacement *owner)
{
    return owner && owner->Visible && !owner->Minimized && !owner->NormalBounds.IsEmpty();
}

TRect PlaceCentred(TSize size, const TOwnerPlacement *owner, const TRect &workArea)
{
    const TRect &area = CanCentreOnOwner(owner) ? owner->NormalBounds : workArea;
    return ClampToWorkArea(CentreIn(size, area), workArea);
}

TRect ClampToWorkArea(const TRect &r, const TRect &workArea)
{
    // The right and bottom edges first, so that the top-left corner wins when
    // the window does not fit.
    const int left = std::max(std::min(r.Left, workArea.Right - r.Width()), workArea.Left);
    const int top = std::max(std::min(r.Top, workArea.Bottom - r.Height()), workArea.Top);
    return Bounds(left, top, r.Width(), r.Height());
}

} // namespace corvale
