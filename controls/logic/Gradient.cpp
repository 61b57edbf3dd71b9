#include "controls/logic/Gradient.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace corvale {

namespace {

using Fixed = std::int64_t; // 16.16, wide so that large sizes cannot overflow

// A colour walk: each channel in 16.16 fixed point, truncating deltas.
class ColorWalk {
public:
    ColorWalk(TColor from, TColor to, Fixed steps)
    {
        int f[3] = {GetRValue(from), GetGValue(from), GetBValue(from)};
        int t[3] = {GetRValue(to), GetGValue(to), GetBValue(to)};
        for (int i = 0; i < 3; ++i) {
            value_[i] = static_cast<Fixed>(f[i]) << 16;
            delta_[i] = steps > 0 ? ((static_cast<Fixed>(t[i]) << 16) - value_[i]) / steps : 0;
        }
    }
    void Step()
    {
        for (int i = 0; i < 3; ++i)
            value_[i] += delta_[i];
    }
    TColor Color() const
    {
        // A walk run past its end must not leave the channel range.
        auto ch = [](Fixed v) { return static_cast<int>(std::clamp<Fixed>(v >> 16, 0, 255)); };
        return RGBColor(ch(value_[0]), ch(value_[1]), ch(value_[2]));
    }

private:
    Fixed value_[3] = {};
    Fixed delta_[3] = {};
};

struct Planner {
    std::vector<TGradientOp> ops;
    int smooth = 1;

    void Fill(const TRect &r, TColor c)
    {
        if (r.IsEmpty())
            return;
        TGradientOp op;
        op.Kind = TGradientOp::gkFill;
        op.Rect = r;
        op.Color = c;
        ops.push_back(op);
    }
    void Polygon(std::vector<TPoint> points, TColor c)
    {
        TGradientOp op;
        op.Kind = TGradientOp::gkPolygon;
        op.Points = std::move(points);
        op.Color = c;
        ops.push_back(std::move(op));
    }
    void Copy(int dx, int dy, int w, int h, int sx, int sy)
    {
        TGradientOp op;
        op.Kind = TGradientOp::gkCopy;
        op.DX = dx, op.DY = dy, op.DW = w, op.DH = h, op.SX = sx, op.SY = sy, op.SW = w, op.SH = h;
        ops.push_back(op);
    }
    void Stretch(int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh)
    {
        TGradientOp op;
        op.Kind = TGradientOp::gkStretch;
        op.DX = dx, op.DY = dy, op.DW = dw, op.DH = dh, op.SX = sx, op.SY = sy, op.SW = sw, op.SH = sh;
        ops.push_back(op);
    }

    // One pass of the band painter: positions from `start` down to `low`,
    // the colour walking from `from` to `to`. Bands are handed to `band`.
    template <typename Band> void BandPass(int start, int low, TColor from, TColor to, Band band)
    {
        Fixed n = static_cast<Fixed>(start) - low + 1;
        ColorWalk walk(from, to, n);
        int p = start;
        while (true) {
            TColor k0 = walk.Color();
            int upper = p;
            int i = 0;
            do {
                --p;
                walk.Step();
                ++i;
            } while ((i < smooth || walk.Color() == k0) && p >= low);
            band(p, upper, k0);
            if (p < low)
                break;
        }
    }

    void Bands(int w, int h, bool horizontal, bool centre, TColor s, TColor t)
    {
        int extent = horizontal ? h : w;
        auto band = [&](int from, int to, TColor c) {
            if (horizontal)
                Fill(Rect(0, from, 8, to), c);
            else
                Fill(Rect(from, 0, to, 8), c);
        };
        if (!centre) {
            BandPass(extent, 1, t, s, band);
        } else {
            int c = extent / 2;
            BandPass(c + 1, 1, t, s, band);
            BandPass(extent, c + 2, s, t, band);
        }
        // Replicate the strip across the open axis, doubling each time.
        int along = horizontal ? w : h;
        for (int done = 8; done < along;) {
            int n = std::min(done, along - done);
            if (horizontal)
                Copy(done, 0, n, h, 0, 0);
            else
                Copy(0, done, w, n, 0, 0);
            done += n;
        }
    }

    void Box(int w, int h, int insetX, int insetY, TColor s, TColor t)
    {
        if (s == t) {
            Fill(Rect(0, 0, w + 1, h + 1), s);
            return;
        }
        // Below 4 columns or 2 rows the mirrored copies cannot cover the
        // bitmap (they would leave stale pixels): a plain fill instead.
        if (w < 4 || h < 2) {
            Fill(Rect(0, 0, w, h), s);
            return;
        }
        int hx0 = (w - 1) >> 1, hy0 = (h - 1) >> 1;
        int hx = std::max(hx0 - insetX, 0), hy = std::max(hy0 - insetY, 0);
        Fixed steps = std::max(hx, hy) + 1;
        ColorWalk walk(t, s, steps);
        Fixed x = static_cast<Fixed>(hx) << 16, y = static_cast<Fixed>(hy) << 16;
        Fixed dx = (static_cast<Fixed>(hx) << 16) / steps, dy = (static_cast<Fixed>(hy) << 16) / steps;
        // An axis that cannot move toward 0 (no extent, or an inset as large
        // as the half) counts as finished, or the walk would never end.
        auto xDone = [&] { return x < 0 || dx <= 0; };
        auto yDone = [&] { return y < 0 || dy <= 0; };
        int prevX = hx0 + 1, prevY = hy0 + 1;
        while (true) {
            TColor k0 = walk.Color();
            int i = 0;
            do {
                x -= dx;
                y -= dy;
                walk.Step();
                ++i;
            } while ((i < smooth || walk.Color() == k0) && !(xDone() && yDone()));
            int ix = static_cast<int>(x >> 16), iy = static_cast<int>(y >> 16);
            if (x < 0)
                ix = std::min(ix, -1);
            if (y < 0)
                iy = std::min(iy, -1);
            // The last band is filled too (clipped at the edge), so that row
            // and column 0 are never left unpainted.
            Fill(Rect(ix, iy, hx0 + 1, prevY), k0);
            Fill(Rect(ix, prevY, prevX, hy0 + 1), k0);
            prevX = std::max(ix, 0);
            prevY = std::max(iy, 0);
            if (xDone() && yDone())
                break;
        }
        int hw = w >> 1, hh = h >> 1, odd = hw & 1;
        Stretch(0, h - 1, hw + 1, -hh, 0, 0, hw, hh);
        Stretch(w - 1, 0, -(hw + odd), h, 0, 0, hw - odd, h);
    }

    void Diagonal(int w, int h, bool up, TColor s, TColor t)
    {
        if (s == t) {
            Fill(Rect(0, 0, w, h), s);
            return;
        }
        Fixed steps =
            static_cast<Fixed>(std::sqrt(static_cast<double>(w) * w + static_cast<double>(h) * h)) + 1;
        Fixed half = steps / 2;
        if (half <= 0) {
            Fill(Rect(0, 0, w, h), s);
            return;
        }
        ColorWalk walk(up ? s : t, up ? t : s, steps);
        Fixed dx = std::max<Fixed>((static_cast<Fixed>(w) << 16) / half, 1);
        Fixed dy = std::max<Fixed>((static_cast<Fixed>(h) << 16) / half, 1);
        // Coordinates for the upward direction; the downward one is mirrored.
        auto px = [&](int x) { return up ? x : w - x; };
        auto pt = [&](int x, int y) { return TPoint{px(x), y}; };

        // Both sweeps walk the same boundary points down the diagonal, the
        // colour carrying on from one sweep to the next; they differ only in
        // which side of each boundary a band covers. band gets the previous
        // and the new boundary, last the previous one when the walk runs out.
        auto sweep = [&](auto band, auto last) {
            Fixed x = 0, y = static_cast<Fixed>(h) << 16;
            int bx = 0, by = h;
            while (true) {
                TColor k0 = walk.Color();
                int i = 0;
                do {
                    x += dx;
                    y -= dy;
                    walk.Step();
                    ++i;
                } while ((i < smooth || walk.Color() == k0) && y >= 0);
                if (y < 0) {
                    last(bx, by, k0);
                    return;
                }
                int nx = static_cast<int>(x >> 16), ny = static_cast<int>(y >> 16);
                if (nx != bx || ny != by) {
                    band(bx, by, nx, ny, k0);
                    bx = nx, by = ny;
                }
            }
        };
        // Sweep 1: boundaries (0, y)-(x, h) from the bottom-left corner to the diagonal.
        sweep(
            [&](int bx, int by, int nx, int ny, TColor k) {
                Polygon({pt(0, by), pt(bx, h), pt(nx, h), pt(0, ny)}, k);
            },
            [&](int bx, int by, TColor k) {
                Polygon({pt(0, by), pt(bx, h), pt(w, h), pt(0, 0)}, k);
            });
        // Sweep 2: boundaries (x, 0)-(w, y) from the diagonal to the top-right corner.
        sweep(
            [&](int bx, int by, int nx, int ny, TColor k) {
                Polygon({pt(bx, 0), pt(w, by), pt(w, ny), pt(nx, 0)}, k);
            },
            [&](int bx, int by, TColor k) {
                Polygon({pt(bx, 0), pt(w, by), pt(w, 0)}, k);
            });
    }
};

} // namespace

int NormalizeSmoothFactor(int factor)
{
    int v = factor & 0xFF;
    if (v == 0)
        return 1;
    if (v > 8)
        return 255 / v + 1;
    return v;
}

std::vector<TGradientOp> PlanGradient(int width, int height, TGradientDirection direction, TColor start,
                                      TColor stop, int smoothFactor)
{
    Planner p;
    if (width <= 0 || height <= 0)
        return {};
    p.smooth = NormalizeSmoothFactor(smoothFactor);
    TColor s = ColorToRGB(start), t = ColorToRGB(stop);
    switch (direction) {
    case gdDiagonalUp:
        p.Diagonal(width, height, true, s, t);
        break;
    case gdDiagonalDown:
        p.Diagonal(width, height, false, s, t);
        break;
    case gdHorizontalEnd:
        p.Bands(width, height, true, false, s, t);
        break;
    case gdHorizontalCenter:
        p.Bands(width, height, true, true, s, t);
        break;
    case gdVerticalEnd:
        p.Bands(width, height, false, false, s, t);
        break;
    case gdVerticalCenter:
        p.Bands(width, height, false, true, s, t);
        break;
    case gdHorizontalBox:
        p.Box(width, height, width / 4, 0, s, t);
        break;
    case gdVerticalBox:
        p.Box(width, height, 0, height / 4, s, t);
        break;
    case gdSquareBox:
        p.Box(width, height, 0, 0, s, t);
        break;
    case gdBigSquareBox:
        p.Box(width, height, width / 4, height / 4, s, t);
        break;
    }
    return std::move(p.ops);
}

} // namespace corvale
