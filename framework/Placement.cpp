#include "framework/Placement.h"

#include "framework/Graphics.h"
#include "framework/Screen.h"

namespace corvale {

HWND OwnerRootWindow(HWND owner)
{
    if (!owner || !IsWindow(owner))
        return nullptr;
    HWND root = GetAncestor(owner, GA_ROOT);
    return root ? root : owner;
}

std::optional<TOwnerPlacement> ReadOwnerPlacement(HWND owner)
{
    owner = OwnerRootWindow(owner);
    if (!owner)
        return std::nullopt;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    if (!GetWindowPlacement(owner, &wp))
        return std::nullopt;
    TRect normal = ToTRect(wp.rcNormalPosition);
    // The normal rectangle is in work-area coordinates, except for tool
    // windows: with a task bar at the left or top they differ from the screen's.
    if (!(GetWindowLongPtrA(owner, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) {
        const TMonitor m = Screen.MonitorFromRect(normal);
        normal = OffsetRect(normal, m.WorkareaRect.Left - m.BoundsRect.Left, m.WorkareaRect.Top - m.BoundsRect.Top);
    }
    TOwnerPlacement p;
    // A maximised owner is seen where it is, not where it would come back to.
    RECT window;
    if (IsZoomed(owner) && GetWindowRect(owner, &window))
        normal = ToTRect(window);
    p.NormalBounds = normal;
    p.Visible = IsWindowVisible(owner) != FALSE;
    p.Minimized = IsIconic(owner) != FALSE;
    return p;
}

namespace {

TRect WorkAreaFor(HWND owner, const std::optional<TOwnerPlacement> &placement)
{
    if (!placement)
        return Screen.WorkAreaRect();
    if (CanCentreOnOwner(&*placement))
        return Screen.WorkAreaOf(OwnerRootWindow(owner));
    return Screen.MonitorFromRect(placement->NormalBounds).WorkareaRect;
}

} // namespace

TRect PlacementWorkArea(HWND owner) { return WorkAreaFor(owner, ReadOwnerPlacement(owner)); }

TRect PlaceCentredOn(HWND owner, TSize size)
{
    const std::optional<TOwnerPlacement> placement = ReadOwnerPlacement(owner);
    return PlaceCentred(size, placement ? &*placement : nullptr, WorkAreaFor(owner, placement));
}

} // namespace corvale
