#include "framework/Image.h"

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
    FIcon = icon ? CopyIcon(icon) : nullptr;
    FIconSize = {};
    ICONINFO info{};
    if (FIcon && GetIconInfo(FIcon, &info)) {
        BITMAP bm{};
        if (info.hbmColor && GetObjectA(info.hbmColor, sizeof bm, &bm))
            FIconSize = {bm.bmWidth, bm.bmHeight};
        else if (info.hbmMask && GetObjectA(info.hbmMask, sizeof bm, &bm))
            FIconSize = {bm.bmWidth, bm.bmHeight / 2}; // a monochrome icon stacks mask and image
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
    }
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
    if (FStretch)
        Canvas().StretchDraw(dest, FPicture);
    else
        Canvas().Draw(dest.Left, dest.Top, FPicture);
}

} // namespace corvale
