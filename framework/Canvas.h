#pragma once
// TCanvas: drawing on a device context the canvas may not own. The pen, brush
// and font are selected lazily, just before an operation that needs them, and
// deselected again when they change or when the device context is released.
// A derived canvas (a control's, a bitmap's) acquires its device context in
// CreateHandle when Handle is first asked for.
#include "framework/Graphics.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace corvale {

class TBitmap;

class TCanvas {
public:
    TCanvas();
    // Over a device context owned by someone else (a WM_PAINT's, a test's).
    explicit TCanvas(HDC dc);
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;
    virtual ~TCanvas();

    // The device context, acquired through CreateHandle when there is none.
    HDC Handle();
    // Adopts a device context (nullptr releases the current one); the previous
    // one gets its original objects back.
    void SetHandle(HDC dc);
    bool HandleAllocated() const { return dc_ != nullptr; }

    TFont &Font() { return font_; }
    TPen &Pen() { return pen_; }
    TBrush &Brush() { return brush_; }

    TPoint PenPos();
    void SetPenPos(TPoint p) { MoveTo(p.X, p.Y); }
    // Raster operation of CopyRect and Draw (SRCCOPY by default).
    DWORD CopyMode() const { return copyMode_; }
    void SetCopyMode(DWORD rop) { copyMode_ = rop; }

    void FillRect(const TRect &r);
    void FrameRect(const TRect &r);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect &r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void RoundRect(int x1, int y1, int x2, int y2, int cx, int cy);
    void Ellipse(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Polygon(const TPoint *points, int count);
    void Polygon(std::initializer_list<TPoint> points)
    {
        Polygon(points.begin(), static_cast<int>(points.size()));
    }
    void Polygon(const std::vector<TPoint> &points)
    {
        Polygon(points.data(), static_cast<int>(points.size()));
    }
    void Polyline(const TPoint *points, int count);
    void Polyline(std::initializer_list<TPoint> points)
    {
        Polyline(points.begin(), static_cast<int>(points.size()));
    }
    void DrawFocusRect(const TRect &r);

    TColor Pixels(int x, int y);
    void SetPixels(int x, int y, TColor color);

    // Text in the font's colour; the background is the brush's colour unless
    // the brush is clear.
    void TextOut(int x, int y, const std::string &text);
    // Text clipped to the rectangle (which is filled first unless the brush is clear).
    void TextRect(const TRect &r, int x, int y, const std::string &text);
    TSize TextExtent(const std::string &text);
    int TextWidth(const std::string &text) { return TextExtent(text).cx; }
    int TextHeight(const std::string &text) { return TextExtent(text).cy; }
    // DrawText with its DT_* flags; with DT_CALCRECT the rectangle is updated.
    // Returns the height of the text.
    int DrawText(std::string_view text, TRect &r, UINT flags);
    int DrawText(std::string_view text, const TRect &r, UINT flags)
    {
        TRect copy = r;
        return DrawText(text, copy, flags & ~static_cast<UINT>(DT_CALCRECT));
    }

    // Text with Tabs expanded at the stops (pixels from origin); TabbedTextOut
    // and GetTabbedTextExtent of the system.
    void TabbedTextOut(int x, int y, const std::string &text, const std::vector<int> &stops, int origin);
    TSize TabbedTextExtent(const std::string &text, const std::vector<int> &stops);

    // Bitmaps and block copies.
    void Draw(int x, int y, TBitmap &bitmap);
    void StretchDraw(const TRect &dest, TBitmap &bitmap);
    void CopyRect(const TRect &dest, TCanvas &source, const TRect &src);

    // Clipping, intersected with what is there.
    TRect ClipRect();
    void IntersectClipRect(const TRect &r);
    void ExcludeClipRect(const TRect &r);
    // Clips to a region (copied by the system; nullptr removes the clip).
    void SelectClipRegion(HRGN region);

    // SaveDC and RestoreDC that keep the lazy pen, brush and font selection
    // true: the canvas puts the device context's own objects back first and
    // selects its own again on next use. SaveState throws when SaveDC fails.
    int SaveState();
    void RestoreState(int saved);

protected:
    // Called when Handle is asked for and there is none; a derived canvas
    // acquires a device context here and passes it to SetHandle.
    virtual void CreateHandle() {}

private:
    enum : unsigned { kFont = 1, kPen = 2, kBrush = 4 };
    void Require(unsigned what);
    void Deselect(unsigned what);
    void Bind();

    HDC dc_ = nullptr;
    unsigned valid_ = 0;
    HGDIOBJ originalFont_ = nullptr, originalPen_ = nullptr, originalBrush_ = nullptr;
    DWORD copyMode_ = SRCCOPY;
    TFont font_;
    TPen pen_;
    TBrush brush_;
};

// SaveState for a scope: restored on every way out, a handler's exception too.
class TCanvasStateScope {
public:
    explicit TCanvasStateScope(TCanvas &canvas) : canvas_(canvas), saved_(canvas.SaveState()) {}
    ~TCanvasStateScope() { canvas_.RestoreState(saved_); }
    TCanvasStateScope(const TCanvasStateScope &) = delete;
    TCanvasStateScope &operator=(const TCanvasStateScope &) = delete;

private:
    TCanvas &canvas_;
    int saved_;
};

} // namespace corvale
