/*
 * Computes child rectangles from plain numbers, without touching a window. AlignItems groups the
 * items by alignment, sorts each group by OrderKey and gives them to Place one at a time; the
 * client rectangle is the shared state, cut down by each edge item before the next is placed.
 * ConstrainSize bounds the sizes on that path, while AnchorBounds works separately, from the
 * original geometry.
 */
#include "framework/logic/Layout.h"

#include <algorithm>
#include <numeric>

namespace corvale {

TSize ConstrainSize(TSize size, const TSizeConstraints &c)
{
    if (c.MaxWidth > 0)
        size.cx = std::min(size.cx, c.MaxWidth);
    if (c.MaxHeight > 0)
        size.cy = std::min(size.cy, c.MaxHeight);
    // Minimums are applied last, so a minimum larger than the maximum wins.
    size.cx = std::max(size.cx, c.MinWidth);
    size.cy = std::max(size.cy, c.MinHeight);
    return size;
}

namespace {

// Sort key: items placed first come first.
int OrderKey(TAlign align, const TRect &r)
{
    switch (align) {
    case alTop:
        return r.Top;
    case alBottom:
        // Negated so that the largest bottom edge, the one nearest the parent's edge, sorts first.
        return -r.Bottom;
    case alLeft:
        return r.Left;
    case alRight:
        return -r.Right;
    default:
        return 0;
    }
}

void Place(TRect &client, TAlignItem &item)
{
    TSize size = ConstrainSize({item.Bounds.Width(), item.Bounds.Height()}, item.Constraints);
    int w = size.cx, h = size.cy;
    // A client rectangle that has turned inside out counts as empty, so no negative size is handed
    // out.
    int cw = std::max(client.Width(), 0), ch = std::max(client.Height(), 0);
    TRect r;
    switch (item.Align) {
    case alTop:
        h = std::min(h, ch);
        r = Bounds(client.Left, client.Top, cw, h);
        client.Top += h;
        break;
    case alBottom:
        h = std::min(h, ch);
        r = Bounds(client.Left, client.Bottom - h, cw, h);
        client.Bottom -= h;
        break;
    case alLeft:
        w = std::min(w, cw);
        r = Bounds(client.Left, client.Top, w, ch);
        client.Left += w;
        break;
    case alRight:
        w = std::min(w, cw);
        r = Bounds(client.Right - w, client.Top, w, ch);
        client.Right -= w;
        break;
    // The client rectangle is not reduced here, so several alClient items are all offered the same
    // area.
    case alClient:
        r = Bounds(client.Left, client.Top, cw, ch);
        break;
    case alNone:
        return;
    }
    // Constraints win over the space offered, as they do for a single control.
    TSize fitted = ConstrainSize({r.Width(), r.Height()}, item.Constraints);
    item.Bounds = Bounds(r.Left, r.Top, fitted.cx, fitted.cy);
}

} // namespace

void AlignItems(TRect &client, std::vector<TAlignItem> &items)
{
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].Visible && items[i].Align == align)
                order.push_back(i);
        // Sorting finishes before Place overwrites any bounds of this group, so the keys still
        // reflect the old positions.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return OrderKey(align, items[a].Bounds) < OrderKey(align, items[b].Bounds);
        });
        for (std::size_t i : order)
            Place(client, items[i]);
    }
}

TRect AnchorBounds(const TRect &origin, TAnchors anchors, TSize originParent, TSize parent)
{
    TRect r = origin;
    int dx = parent.cx - originParent.cx, dy = parent.cy - originParent.cy;
    // When the parent widens from 200 to 300, dx is 100: both sides anchored stretches the control
    // by 100, right alone shifts it by 100.
    if (anchors.Contains(akRight)) {
        if (anchors.Contains(akLeft))
            r.Right += dx;
        else
            r = OffsetRect(r, dx, 0);
    } else if (!anchors.Contains(akLeft)) {
        // Neither side: keeps its centre at the same proportion.
        if (originParent.cx > 0) {
            // Left plus right is twice the centre, hence the 2 in the divisor. An item from 40 to
            // 60 in a parent going from 200 to 300 gets 100 * 300 / 400 = 75, so it starts at 65.
            int centre = (origin.Left + origin.Right) * parent.cx / (2 * originParent.cx);
            r = Bounds(centre - origin.Width() / 2, r.Top, origin.Width(), r.Height());
        }
    }
    if (anchors.Contains(akBottom)) {
        if (anchors.Contains(akTop))
            r.Bottom += dy;
        else
            r = OffsetRect(r, 0, dy);
    } else if (!anchors.Contains(akTop)) {
        if (originParent.cy > 0) {
            int centre = (origin.Top + origin.Bottom) * parent.cy / (2 * originParent.cy);
            r = Bounds(r.Left, centre - origin.Height() / 2, r.Width(), origin.Height());
        }
    }
    // A parent that shrinks by more than the control's size would push the far edge past the near
    // one; the control collapses to zero size instead.
    if (r.Right < r.Left)
        r.Right = r.Left;
    if (r.Bottom < r.Top)
        r.Bottom = r.Top;
    return r;
}

} // namespace corvale
