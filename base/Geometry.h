#pragma once
// Plain rectangles, points and sizes for layout and painting rules that are
// tested without a window; the framework converts them to and from RECT/POINT.
namespace corvale {

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint &, const TPoint &) = default;
};

struct TSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const TSize &, const TSize &) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
    friend bool operator==(const TRect &, const TRect &) = default;
};

inline TRect Rect(int left, int top, int right, int bottom) { return TRect{left, top, right, bottom}; }
inline TRect Bounds(int left, int top, int width, int height)
{
    return TRect{left, top, left + width, top + height};
}
inline TPoint Point(int x, int y) { return TPoint{x, y}; }

inline TRect InflateRect(TRect r, int dx, int dy)
{
    return TRect{r.Left - dx, r.Top - dy, r.Right + dx, r.Bottom + dy};
}
inline TRect OffsetRect(TRect r, int dx, int dy)
{
    return TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

// A width by height rectangle centred in bounds (divisions round toward zero).
inline TRect CenterRect(const TRect &bounds, int width, int height)
{
    int left = (bounds.Left + bounds.Right - width) / 2;
    int top = (bounds.Top + bounds.Bottom - height) / 2;
    return Bounds(left, top, width, height);
}

enum TOrientation { orHorizontal, orVertical };

} // namespace corvale
