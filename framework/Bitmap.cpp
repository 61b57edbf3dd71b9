/*
 * Keeps a 32-bit DIB section selected into one memory device context, so that GDI drawing through
 * the canvas and direct access through bits_ reach the same pixels. SetSize creates, swaps and
 * drops the section; Assign and LoadFromResourceName call it first and then fill in the pixels.
 * GDI batches its drawing, so code that touches bits_ calls GdiFlush beforehand. The device
 * context stays the same across resizes, which keeps the canvas's handle valid.
 */
#include "framework/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace corvale {

TBitmap::TBitmap() : dc_(CreateCompatibleDC(nullptr)) {}

TBitmap::TBitmap(int width, int height) : TBitmap() { SetSize(width, height); }

TBitmap::~TBitmap()
{
    // The canvas must give back its font, pen and brush while dc_ still exists; its own destructor
    // runs only after this body.
    canvas_.SetHandle(nullptr);
    if (originalBitmap_)
        SelectObject(dc_, originalBitmap_);
    if (bitmap_)
        DeleteObject(bitmap_);
    if (dc_)
        DeleteDC(dc_);
}

void TBitmap::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Asking for the current size keeps the pixels instead of clearing them.
    if (width == width_ && height == height_ && (bitmap_ || width == 0 || height == 0))
        return;
    HBITMAP fresh = nullptr;
    std::uint32_t *bits = nullptr;
    if (width > 0 && height > 0) {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = width;
        bi.bmiHeader.biHeight = -height; // top-down rows
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        void *p = nullptr;
        fresh = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
        if (!fresh) {
            // On failure the bitmap becomes an empty 0 x 0 one, and the old section is still
            // dropped below.
            width = height = 0;
        } else {
            bits = static_cast<std::uint32_t *>(p);
        }
    }
    GdiFlush();
    if (fresh) {
        HGDIOBJ previous = SelectObject(dc_, fresh);
        // Only the first selection returns the context's own bitmap; later ones return our
        // previous section, which is deleted below.
        if (!originalBitmap_)
            originalBitmap_ = previous;
    } else if (originalBitmap_) {
        SelectObject(dc_, originalBitmap_);
        originalBitmap_ = nullptr;
    }
    if (bitmap_)
        DeleteObject(bitmap_);
    bitmap_ = fresh;
    bits_ = bits;
    width_ = width;
    height_ = height;
}

TColor TBitmap::PixelColor(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !bits_)
        return clNone;
    GdiFlush();
    // Rows of 32-bit pixels carry no padding: at width 10, pixel (3, 2) is element 2 * 10 + 3 =
    // 23.
    std::uint32_t v =
        bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    return RGBColor(static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                    static_cast<int>(v & 0xFF));
}

void TBitmap::SetPixelColor(int x, int y, TColor color)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !bits_)
        return;
    GdiFlush();
    TColor c = ColorToRGB(color);
    // TColor holds red in the low byte, the section holds blue there: pure red 0x0000FF is stored
    // as 0xFF0000.
    bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
        static_cast<std::uint32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
}

std::uint32_t *TBitmap::ScanLine(int y)
{
    if (y < 0 || y >= height_ || !bits_)
        return nullptr;
    GdiFlush();
    // The pointer dies with the section, at the next change of size.
    return bits_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
}

std::vector<std::uint32_t> TBitmap::ToArgb() const
{
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    if (!bits_)
        return out;
    GdiFlush();
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = 0xFF000000u | (bits_[i] & 0xFFFFFFu);
    return out;
}

void TBitmap::Assign(const TBitmap &source)
{
    if (&source == this)
        return;
    SetSize(source.width_, source.height_);
    // The sizes match here unless SetSize failed, which leaves bits_ null.
    if (bits_ && source.bits_) {
        GdiFlush();
        std::memcpy(bits_, source.bits_,
                    static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    }
}

void TBitmap::StretchDraw(TCanvas &canvas, const TRect &dest) const
{
    if (Empty())
        return;
    HDC dc = canvas.Handle();
    if (dest.Width() == width_ && dest.Height() == height_) {
        ::BitBlt(dc, dest.Left, dest.Top, width_, height_, dc_, 0, 0, canvas.CopyMode());
        return;
    }
    // This mode drops surplus rows and columns when shrinking; the old one is put back because the
    // context may be someone else's.
    const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, dest.Left, dest.Top, dest.Width(), dest.Height(), dc_, 0, 0, width_, height_,
                 canvas.CopyMode());
    SetStretchBltMode(dc, oldMode);
}

std::unique_ptr<TGraphic> TBitmap::Clone() const
{
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(*this);
    return copy;
}

bool TBitmap::LoadFromResourceName(HINSTANCE instance, const char *name)
{
    HBITMAP loaded =
        static_cast<HBITMAP>(LoadImageA(instance, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!loaded)
        return false;
    BITMAP info{};
    GetObjectA(loaded, sizeof info, &info);
    SetSize(info.bmWidth, std::abs(info.bmHeight));
    HDC src = CreateCompatibleDC(nullptr);
    // Drawing the resource through a second context lets GDI convert its colour depth to 32 bits.
    HGDIOBJ old = SelectObject(src, loaded);
    ::BitBlt(Canvas().Handle(), 0, 0, width_, height_, src, 0, 0, SRCCOPY);
    SelectObject(src, old);
    DeleteDC(src);
    DeleteObject(loaded);
    return true;
}

void FillDitherPattern(TBitmap &bitmap, TColor back, TColor fore)
{
    bitmap.SetSize(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            bitmap.SetPixelColor(x, y, (x % 2) == (y % 2) ? fore : back);
}

} // namespace corvale
