/*
 * Draws an icon or a bitmap in the rectangle that ImageDestRect works out from the client area,
 * the picture size and the two layout flags.
 */
#include "framework/Image.h"

#include "framework/Picture.h"
#include "framework/logic/ImageLayout.h"

namespace corvale {

TImage::TImage(TComponent *AOwner) : TGraphicControl(AOwner)
{
    FWidth = 105;
    FHeight = 105;
}

TImage::~TImage()
{
    if (FIcon)
        DestroyIcon(FIcon);
}

void TImage::SetIcon(HICON icon)
{
    if (FIcon)
        DestroyIcon(FIcon);
    // The control owns this copy and destroys it on the next SetIcon or in the destructor.
    FIcon = icon ? CopyIcon(icon) : nullptr;
    FIconSize = IconSize(FIcon);
    Invalidate();
}

void TImage::SetStretch(bool value)
{
    if (value == FStretch)
        return;
    FStretch = value;
    Invalidate();
}

void TImage::SetCenter(bool value)
{
    if (value == FCenter)
        return;
    FCenter = value;
    Invalidate();
}

// An icon takes precedence here and in Paint; the bitmap is kept underneath.
TSize TImage::PictureSize() const
{
    if (FIcon)
        return FIconSize;
    return {FPicture.Width(), FPicture.Height()};
}

void TImage::Paint()
{
    const TRect dest = ImageDestRect(ClientRect(), PictureSize(), FStretch, FCenter);
    if (FIcon) {
        DrawIconEx(Canvas().Handle(), dest.Left, dest.Top, FIcon, dest.Width(), dest.Height(), 0, nullptr, DI_NORMAL);
        return;
    }
    if (FPicture.Empty())
        return;
    // Unstretched, only the corner of dest matters for a bitmap.
    if (FStretch)
        Canvas().StretchDraw(dest, FPicture);
    else
        Canvas().Draw(dest.Left, dest.Top, FPicture);
}

} // namespace corvale
