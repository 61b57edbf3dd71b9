#pragma once
// TFcCustomBackground / TFcBackground: a window-less control that paints a
// two-colour gradient or a tiled texture, optionally an image on top, and an
// optional frame. Placed on a multiple-document main form (fsMDIForm) it
// fills the form's client area and paints the form's MDI client window
// instead, behind the child forms, through a subclass of that window.
#include "controls/Gradient.h"
#include "controls/logic/BackgroundLogic.h"
#include "framework/Bitmap.h"
#include "framework/GraphicControl.h"
#include "framework/Picture.h"

namespace corvale {

class TFcCustomBackground : public TGraphicControl {
public:
    explicit TFcCustomBackground(TComponent *AOwner);
    ~TFcCustomBackground() override;

    // On an fsMDIForm the control paints the client window and stays alClient.
    void SetParent(TWinControl *parent) override;
    void SetAlign(TAlign value) override;
    void SetVisible(bool value) override;
    bool PaintsClientWindow() const { return FClientWindowMode; }
    // The client window it paints once its form has loaded, none before.
    HWND ClientWindow() const { return FClientWindow; }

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
    // Pictures of any graphic (bitmap, icon, metafile). Read only: the
    // writers copy the given picture in, which repaints through the
    // picture's change notification.
    const TPicture &Image() const { return FImage; }
    virtual void SetImage(const TPicture &value);
    const TPicture &Texture() const { return FTexture; }
    virtual void SetTexture(const TPicture &value);

    // Composes the background (texture, gradient, image) width x height.
    void Compose(TBitmap &target);

protected:
    void Paint() override;
    void Loaded() override;
    virtual void RepaintBackground();
    virtual void PaintGradient(TCanvas &canvas);
    virtual void PaintImage(TCanvas &canvas, const TPicture &picture);
    virtual void PaintTexture(TCanvas &canvas, const TPicture &picture);

    // The client window's messages while the control paints it.
    virtual void ClientWndProc(TMessage &message);

private:
    static LRESULT CALLBACK ClientThunk(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                        DWORD_PTR self);
    void HookClientWindow(HWND client);
    void UnhookClientWindow();
    void InvalidateClientWindow();
    void PaintClientWindow(HDC dc);
    void PaintFrame(TCanvas &canvas);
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
    TPicture FImage;
    TPicture FTexture;
    bool FGrowing = false;
    bool FClientWindowMode = false;
    HWND FClientWindow = nullptr;
};

class TFcBackground : public TFcCustomBackground {
public:
    using TFcCustomBackground::TFcCustomBackground;
};

} // namespace corvale
