#pragma once
// TBitmap: a 32-bit top-down DIB section held in its own memory device
// context, with a canvas for painting into it and direct access to its pixels.
// It is one of the graphics a picture holds.
#include "framework/Canvas.h"
#include "framework/Picture.h"

#include <cstdint>
#include <vector>

namespace corvale {

class TBitmap : public TGraphic {
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap() override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    // A new size starts black; negative sizes count as 0.
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, height_); }
    void SetHeight(int height) { SetSize(width_, height); }

    TCanvas &Canvas() { return canvas_; }
    HBITMAP Handle() const { return bitmap_; }
    // The memory device context that holds the bitmap, as the source of
    // block copies from a bitmap its holder may only read.
    HDC SourceDC() const { return dc_; }

    void StretchDraw(TCanvas &canvas, const TRect &dest) const override;
    std::unique_ptr<TGraphic> Clone() const override;

    // Pixel access for painting code and tests; GDI output is flushed first.
    // Pixels outside the bitmap read as clNone and are not written.
    TColor PixelColor(int x, int y) const;
    void SetPixelColor(int x, int y, TColor color);
    // Row y as 0x00RRGGBB values (nullptr outside the bitmap).
    std::uint32_t *ScanLine(int y);
    // Every pixel as opaque 0xAARRGGBB, top row first (for screenshots).
    std::vector<std::uint32_t> ToArgb() const;

    // Copies another bitmap's size and pixels.
    void Assign(const TBitmap &source);
    // Loads a bitmap resource; false (and the bitmap unchanged) when it is missing.
    bool LoadFromResourceName(HINSTANCE instance, const char *name);

private:
    class TBitmapCanvas : public TCanvas {
    public:
        explicit TBitmapCanvas(TBitmap &owner) : owner_(owner) {}

    protected:
        void CreateHandle() override { SetHandle(owner_.dc_); }

    private:
        TBitmap &owner_;
    };

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ originalBitmap_ = nullptr;
    std::uint32_t *bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    TBitmapCanvas canvas_{*this};
};

// An 8 x 8 dither: `fore` where x and y are both even or both odd, `back`
// elsewhere (for pattern brushes of held-down and exclusive buttons).
void FillDitherPattern(TBitmap &bitmap, TColor back, TColor fore);

} // namespace corvale
