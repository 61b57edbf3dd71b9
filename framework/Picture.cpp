/*
 * Wraps icons and enhanced metafiles as graphics that can be stretched and cloned, and lets a
 * picture hold one of them. Each graphic copies the handle it is given and frees its own copy, so
 * the caller keeps the original and a clone lives independently.
 */
#include "framework/Picture.h"

#include "framework/Canvas.h"
#include "framework/Graphics.h"

namespace corvale {

TSize IconSize(HICON icon)
{
    TSize size;
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return size;
    BITMAP bm{};
    if (info.hbmColor && GetObjectA(info.hbmColor, sizeof bm, &bm))
        size = {bm.bmWidth, bm.bmHeight};
    else if (info.hbmMask && GetObjectA(info.hbmMask, sizeof bm, &bm))
        size = {bm.bmWidth, bm.bmHeight / 2};
    // GetIconInfo creates both bitmaps for the caller, and they would leak if not deleted here.
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    return size;
}

// --- TIcon ---

TIcon::TIcon(HICON icon) : FHandle(icon ? CopyIcon(icon) : nullptr), FSize(IconSize(FHandle)) {}

TIcon::~TIcon()
{
    if (FHandle)
        DestroyIcon(FHandle);
}

void TIcon::StretchDraw(TCanvas &canvas, const TRect &dest) const
{
    if (FHandle)
        DrawIconEx(canvas.Handle(), dest.Left, dest.Top, FHandle, dest.Width(), dest.Height(), 0, nullptr,
                   DI_NORMAL);
}

std::unique_ptr<TGraphic> TIcon::Clone() const { return std::make_unique<TIcon>(FHandle); }

// --- TMetafile ---

TMetafile::TMetafile(HENHMETAFILE metafile)
    : FHandle(metafile ? CopyEnhMetaFileA(metafile, nullptr) : nullptr)
{
    ENHMETAHEADER header{};
    if (!FHandle || !GetEnhMetaFileHeader(FHandle, sizeof header, &header))
        return;
    // The frame is in hundredths of a millimetre.
    const int ppi = ScreenPixelsPerInch();
    // An inch is 2540 units: a frame 5080 wide at 96 pixels per inch becomes 192 pixels.
    FSize = {MulDiv(header.rclFrame.right - header.rclFrame.left, ppi, 2540),
             MulDiv(header.rclFrame.bottom - header.rclFrame.top, ppi, 2540)};
}

TMetafile::~TMetafile()
{
    if (FHandle)
        DeleteEnhMetaFile(FHandle);
}

void TMetafile::StretchDraw(TCanvas &canvas, const TRect &dest) const
{
    if (!FHandle)
        return;
    const RECT r = ToRECT(dest);
    PlayEnhMetaFile(canvas.Handle(), FHandle, &r);
}

std::unique_ptr<TGraphic> TMetafile::Clone() const { return std::make_unique<TMetafile>(FHandle); }

// --- TPicture ---

void TPicture::Assign(const TGraphic &graphic)
{
    // The clone is made before the old graphic is released, so assigning the picture's own graphic
    // works.
    FGraphic = graphic.Clone();
    Changed();
}

void TPicture::Assign(const TPicture &source)
{
    // An empty source empties this picture too, and OnChange still runs.
    FGraphic = source.FGraphic ? source.FGraphic->Clone() : nullptr;
    Changed();
}

void TPicture::Changed()
{
    if (OnChange)
        OnChange(this);
}

} // namespace corvale
