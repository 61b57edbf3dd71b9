#pragma once
// Window-free placement rules of the layer: how aligned controls share their
// parent's client area, how anchored controls follow a resized parent, and how
// size constraints clamp a requested size.
#include "base/EnumSet.h"
#include "base/Geometry.h"

#include <vector>

namespace corvale {

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
inline constexpr TAnchors DefaultAnchors{akLeft, akTop};

// 0 in a maximum means "no limit".
struct TSizeConstraints {
    int MinWidth = 0;
    int MinHeight = 0;
    int MaxWidth = 0;
    int MaxHeight = 0;
    friend bool operator==(const TSizeConstraints &, const TSizeConstraints &) = default;
};

TSize ConstrainSize(TSize size, const TSizeConstraints &constraints);

// One child as the alignment sees it.
struct TAlignItem {
    TAlign Align = alNone;
    TRect Bounds;
    TSizeConstraints Constraints;
    bool Visible = true;
};

// Places the visible aligned items inside `client` in the order top, bottom,
// left, right, client; items of one kind keep the order of their current
// position (top to bottom for alTop, bottom-most first for alBottom, ...), ties
// in list order. `client` shrinks by what the aligned items took. Items with
// alNone are left alone.
void AlignItems(TRect &client, std::vector<TAlignItem> &items);

// The bounds of a control anchored as given, placed at `origin` while its
// parent's client area measured `originParent`, once that area measures `parent`.
TRect AnchorBounds(const TRect &origin, TAnchors anchors, TSize originParent, TSize parent);

} // namespace corvale
