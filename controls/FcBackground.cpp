#include "controls/FcBackground.h"

#include "controls/PropertySetter.h"
#include "controls/FramePainters.h"

#include <algorithm>

namespace corvale {

TFcCustomBackground::TFcCustomBackground(TComponent *AOwner)
    : TGraphicControl(AOwner), FStartRgb(ColorToRGB(clHotLight)), FStopRgb(ColorToRGB(clActiveCaption))
{
    FWidth = 200;
    FHeight = 100;
}

FC_PROPERTY_SETTER(TFcCustomBackground, Active, bool, FActive, RepaintBackground)
FC_PROPERTY_SETTER(TFcCustomBackground, FrameStyle, TFrameStyle, FFrameStyle, RepaintBackground)
FC_PROPERTY_SETTER(TFcCustomBackground, FrameColor, TColor, FFrameColor, RepaintBackground)
FC_PROPERTY_SETTER(TFcCustomBackground, GradientDirection, TGradientDirection, FGradientDirection, RepaintBackground)
FC_PROPERTY_SETTER(TFcCustomBackground, GradientSmoothFactor, TSmoothFactor, FGradientSmoothFactor, RepaintBackground)
FC_PROPERTY_SETTER(TFcCustomBackground, ShowImage, bool, FShows.Image, RepaintBackground)


void TFcCustomBackground::SetImageStyle(TImageStyle value)
{
    if (value == FImageStyle)
        return;
    FImageStyle = value;
    if (FShows.Image)
        RepaintBackground();
}

void TFcCustomBackground::SetGradientColorStart(TColor value)
{
    if (ColorToRGB(value) == FStartRgb && value == FGradientColorStart)
        return;
    FGradientColorStart = value;
    FStartRgb = ColorToRGB(value);
    Repaint();
}

void TFcCustomBackground::SetGradientColorStop(TColor value)
{
    if (ColorToRGB(value) == FStopRgb && value == FGradientColorStop)
        return;
    FGradientColorStop = value;
    FStopRgb = ColorToRGB(value);
    Repaint();
}

void TFcCustomBackground::SetShowGradient(bool value)
{
    if (FShows.SetGradient(value))
        RepaintBackground();
}

void TFcCustomBackground::SetShowTexture(bool value)
{
    if (FShows.SetTexture(value))
        RepaintBackground();
}

void TFcCustomBackground::SetImage(const TBitmap &value)
{
    FImage->Assign(value);
    if (FShows.Image)
        Repaint();
}

void TFcCustomBackground::SetTexture(const TBitmap &value)
{
    FTexture->Assign(value);
    if (FShows.Texture)
        Repaint();
}

void TFcCustomBackground::RepaintBackground()
{
    if (!IsLoading())
        Invalidate();
}

void TFcCustomBackground::PaintGradient(TCanvas &c)
{
    if (!FActive || (FShows.Image && (FImageStyle == isStretch || FImageStyle == isTiled)))
        return;
    FillGradient(c, Bounds(0, 0, std::max(Width(), 5), std::max(Height(), 5)), FGradientDirection, FStartRgb,
                 FStopRgb, FGradientSmoothFactor);
}

void TFcCustomBackground::Replicate(TCanvas &c, int pw, int ph)
{
    const int w = std::max(Width(), 5), h = std::max(Height(), 5);
    for (const TTileCopy &copy : BackgroundTileCopies(w, h, pw, ph))
        ::BitBlt(c.Handle(), copy.Dest.X, copy.Dest.Y, copy.Source.Width(), copy.Source.Height(), c.Handle(),
                 copy.Source.Left, copy.Source.Top, SRCCOPY);
}

void TFcCustomBackground::PaintImage(TCanvas &c, TBitmap &picture)
{
    if (picture.Empty())
        return;
    const int w = std::max(Width(), 5), h = std::max(Height(), 5);
    const int pw = picture.Width(), ph = picture.Height();
    TRect r = BackgroundImageRect(FImageStyle, w, h, pw, ph);
    if (r.IsEmpty())
        return;
    HDC src = picture.Canvas().Handle();
    if (r.Width() == pw && r.Height() == ph)
        ::BitBlt(c.Handle(), r.Left, r.Top, pw, ph, src, 0, 0, SRCCOPY);
    else
        ::StretchBlt(c.Handle(), r.Left, r.Top, r.Width(), r.Height(), src, 0, 0, pw, ph, SRCCOPY);
    if (FImageStyle == isTiled)
        Replicate(c, pw, ph);
}

void TFcCustomBackground::PaintTexture(TCanvas &c, TBitmap &picture)
{
    if (picture.Empty())
        return;
    TileBitmap(c, picture, Bounds(0, 0, std::max(Width(), 5), std::max(Height(), 5)));
}

void TFcCustomBackground::Compose(TBitmap &target)
{
    target.SetSize(std::max(Width(), 5), std::max(Height(), 5));
    TCanvas &c = target.Canvas();
    if (FShows.Texture)
        PaintTexture(c, *FTexture);
    if (FShows.Gradient)
        PaintGradient(c);
    if (FShows.Image)
        PaintImage(c, *FImage);
}

void TFcCustomBackground::Paint()
{
    // Raised to 5 x 5 at most once per paint: when the size is held smaller
    // the picture is still composed at 5 x 5 and no further paint is asked for.
    if ((Width() < 5 || Height() < 5) && !FGrowing) {
        FGrowing = true;
        SetBounds(Left(), Top(), std::max(Width(), 5), std::max(Height(), 5));
        FGrowing = false;
    }
    TBitmap picture;
    Compose(picture);
    const int o = BackgroundFrameOffset(FFrameStyle);
    TCanvas &c = Canvas();
    ::BitBlt(c.Handle(), o, o, picture.Width(), picture.Height(), picture.Canvas().Handle(), 0, 0, SRCCOPY);
    const TRect client = Bounds(0, 0, Width(), Height());
    if (FFrameStyle == fsFlat)
        PaintEdges(c, client, FFrameColor, FFrameColor, AllSides());
    else if (FFrameStyle != fsNone)
        PaintFrameStyle(c, client, FFrameStyle, AllSides());
}

} // namespace corvale
