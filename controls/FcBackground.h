#pragma once
// TFcCustomBackground / TFcBackground: a window-less control that paints a
// two-colour gradient or a tiled texture, optionally an image on top, and an
// optional frame. (Painting the client window of a multiple-document form is
// not offered: the framework has no such form.)
#include "controls/Gradient.h"
#include "controls/logic/BackgroundLogic.h"
#include "framework/Bitmap.h"
#include "framework/GraphicControl.h"

#include <memory>

namespace corvale {

class TFcCustomBackground : public TGraphicControl {
public:
    explicit TFcCustomBackground(TComponent *AOwner);

    bool Active() const { return FActive; }
    virtual void SetActive(bool value);
    TFrameStyle FrameStyle() const { return FFrameStyle; }
    virtual void SetFrameStyle(TFrameStyle value);
    TColor FrameColor() const { return FFrameColor; }
    virtual void SetFrameColor(TColor value);
    TColor GradientColorStart() const { return FGradientColorStart; }
    virtual void SetGradientColorStart(TColor value);
    TColor GradientColorStop() const { return FGradientColorStop; }
    virtual void SetGradientColorStop(TColor value);
    TGradientDirection GradientDirection() const { return FGradientDirection; }
    virtual void SetGradientDirection(TGradientDirection value);
    TSmoothFactor GradientSmoothFactor() const { return FGradientSmoothFactor; }
    virtual void SetGradientSmoothFactor(TSmoothFactor value);
    bool ShowGradient() const { return FShows.Gradient; }
    virtual void SetShowGradient(bool value);
    bool ShowTexture() const { return FShows.Texture; }
    virtual void SetShowTexture(bool value);
    bool ShowImage() const { return FShows.Image; }
    virtual void SetShowImage(bool value);
    TImageStyle ImageStyle() const { return FImageStyle; }
    virtual void SetImageStyle(TImageStyle value);
    TBitmap &Image() { return *FImage; }
    virtual void SetImage(const TBitmap &value);
    TBitmap &Texture() { return *FTexture; }
    virtual void SetTexture(const TBitmap &value);

    // Composes the background (texture, gradient, image) width x height.
    void Compose(TBitmap &target);

protected:
    void Paint() override;
    virtual void RepaintBackground();
    virtual void PaintGradient(TCanvas &canvas);
    virtual void PaintImage(TCanvas &canvas, TBitmap &picture);
    virtual void PaintTexture(TCanvas &canvas, TBitmap &picture);

private:
    void Replicate(TCanvas &canvas, int pictureWidth, int pictureHeight);

    bool FActive = true;
    TFrameStyle FFrameStyle = fsNone;
    TColor FFrameColor = clBtnShadow;
    TColor FGradientColorStart = clHotLight;
    TColor FStartRgb;
    TColor FGradientColorStop = clActiveCaption;
    TColor FStopRgb;
    TGradientDirection FGradientDirection = gdHorizontalEnd;
    TSmoothFactor FGradientSmoothFactor = 1;
    TBackgroundShows FShows;
    TImageStyle FImageStyle = isCenter;
    std::unique_ptr<TBitmap> FImage = std::make_unique<TBitmap>();
    std::unique_ptr<TBitmap> FTexture = std::make_unique<TBitmap>();
    bool FGrowing = false;
};

class TFcBackground : public TFcCustomBackground {
public:
    using TFcCustomBackground::TFcCustomBackground;
};

} // namespace corvale
