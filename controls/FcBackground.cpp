/*
 * Composes texture, gradient and image in an off-screen bitmap and copies it, with a frame, to the
 * control's own canvas or to an MDI form's client window. SetParent chooses between the two,
 * Loaded hooks the client window, and ClientThunk then passes that window's messages to
 * ClientWndProc, which paints on WM_ERASEBKGND. Property writers end in RepaintBackground, which
 * does nothing while loading, so Loaded asks for one repaint at the end.
 */
#include "controls/FcBackground.h"

#include "controls/PropertySetter.h"
#include "controls/FramePainters.h"
#include "framework/Application.h"
#include "framework/Form.h"

#include <commctrl.h>

#include <algorithm>
#include <typeinfo>

namespace corvale {

TFcCustomBackground::TFcCustomBackground(TComponent *AOwner)
    : TGraphicControl(AOwner), FStartRgb(ColorToRGB(clHotLight)), FStopRgb(ColorToRGB(clActiveCaption))
{
    FWidth = 200;
    FHeight = 100;
    // A change to a picture that is not shown alters no pixel, so both handlers test their show
    // flag first.
    FImage.OnChange = [this](TPicture *) {
        if (FShows.Image)
            RepaintBackground();
    };
    FTexture.OnChange = [this](TPicture *) {
        if (FShows.Texture)
            RepaintBackground();
    };
}

TFcCustomBackground::~TFcCustomBackground()
{
    Destroying();
    // The client window gets its own procedure back, and paints itself again.
    const HWND client = FClientWindow;
    // Clears FClientWindow, which is why the handle was copied before; without the copy there
    // would be nothing left to invalidate.
    UnhookClientWindow();
    if (client && IsWindow(client))
        InvalidateRect(client, nullptr, TRUE);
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

// A colour is taken whenever it differs from the colour painted now (a
// system colour never equals an RGB value, so naming one always repaints).
void TFcCustomBackground::SetGradientColorStart(TColor value)
{
    // Compares with the resolved colour, not the stored one. If clHotLight is set and its own RGB
    // value is assigned, the setter returns here and the property still reads clHotLight.
    if (value == FStartRgb)
        return;
    FGradientColorStart = value;
    FStartRgb = ColorToRGB(value);
    RepaintBackground();
}

void TFcCustomBackground::SetGradientColorStop(TColor value)
{
    if (value == FStopRgb)
        return;
    FGradientColorStop = value;
    FStopRgb = ColorToRGB(value);
    RepaintBackground();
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

void TFcCustomBackground::SetImage(const TPicture &value) { FImage.Assign(value); }

void TFcCustomBackground::SetTexture(const TPicture &value) { FTexture.Assign(value); }

void TFcCustomBackground::RepaintBackground()
{
    if (IsLoading())
        return;
    if (FClientWindowMode)
        InvalidateClientWindow();
    else
        Invalidate();
}

void TFcCustomBackground::SetParent(TWinControl *parent)
{
    TGraphicControl::SetParent(parent);
    auto *form = dynamic_cast<TCustomForm *>(parent);
    if (form && form->FormStyle() == fsMDIForm) {
        FClientWindowMode = true;
        // Calls the base directly to force the alignment. The client window is not hooked here but
        // in Loaded.
        TGraphicControl::SetAlign(alClient);
    } else if (FClientWindowMode) {
        // Moved off the form: it paints itself again.
        UnhookClientWindow();
        FClientWindowMode = false;
    }
}

void TFcCustomBackground::SetAlign(TAlign value)
{
    // In client window mode the requested value is dropped: alTop, for example, still gives
    // alClient.
    TGraphicControl::SetAlign(FClientWindowMode ? alClient : value);
}

void TFcCustomBackground::SetVisible(bool value)
{
    if (value == Visible())
        return;
    TGraphicControl::SetVisible(value);
    // Visible() also decides whether ClientWndProc paints, so the client window has to be redrawn
    // as well as the control.
    RepaintBackground();
}

void TFcCustomBackground::Loaded()
{
    TGraphicControl::Loaded();
    // When designing, the client window is left alone and Paint draws the background on the
    // control itself.
    if (!IsDesigning() && FClientWindowMode)
        if (auto *form = dynamic_cast<TCustomForm *>(Owner()))
            HookClientWindow(form->ClientHandle());
    // The writers paint nothing while loading: what they set shows now.
    RepaintBackground();
}

// A null handle or the window already hooked changes nothing; another window replaces the previous
// one. FClientWindow is set after SetWindowSubclass succeeds, so a non-null value means the
// subclass was installed.
void TFcCustomBackground::HookClientWindow(HWND client)
{
    if (!client || client == FClientWindow)
        return;
    UnhookClientWindow();
    if (!SetWindowSubclass(client, &ClientThunk, reinterpret_cast<UINT_PTR>(this),
                           reinterpret_cast<DWORD_PTR>(this)))
        return;
    FClientWindow = client;
    InvalidateClientWindow();
}

void TFcCustomBackground::UnhookClientWindow()
{
    if (!FClientWindow)
        return;
    // The procedure and the id together name the subclass, so both must match the values given in
    // HookClientWindow. Using this as the id keeps two backgrounds on one window apart.
    RemoveWindowSubclass(FClientWindow, &ClientThunk, reinterpret_cast<UINT_PTR>(this));
    FClientWindow = nullptr;
}

void TFcCustomBackground::InvalidateClientWindow()
{
    if (!FClientWindow)
        return;
    const RECT r{0, 0, Width(), Height()};
    // TRUE asks for an erase, and the resulting WM_ERASEBKGND is what makes ClientWndProc paint.
    InvalidateRect(FClientWindow, &r, TRUE);
}

LRESULT CALLBACK TFcCustomBackground::ClientThunk(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                  DWORD_PTR self)
{
    auto *control = reinterpret_cast<TFcCustomBackground *>(self);
    TMessage m{msg, wParam, lParam, 0};
    bool handled = false;
    // An error while painting is reported, never thrown into the system.
    RunHandler(control, [&] {
        control->ClientWndProc(m);
        handled = true;
    });
    // handled stays false when ClientWndProc throws, so the message still reaches the next
    // procedure. This uses wnd because FClientWindow may have been cleared by then.
    if (!handled)
        m.Result = DefSubclassProc(wnd, msg, wParam, lParam);
    return m.Result;
}

void TFcCustomBackground::ClientWndProc(TMessage &m)
{
    const HWND client = FClientWindow;
    if (m.Msg == WM_NCDESTROY) {
        // The window's last message goes down the chain while the subclass is still in place; the
        // hook is removed afterwards, so no dead handle is kept.
        m.Result = DefSubclassProc(client, m.Msg, m.WParam, m.LParam);
        UnhookClientWindow();
        return;
    }
    if (Visible()) {
        switch (m.Msg) {
        case WM_ERASEBKGND:
            PaintClientWindow(reinterpret_cast<HDC>(m.WParam));
            // A nonzero result tells the system that the background is erased. Returning without
            // DefSubclassProc keeps the default erase from painting over the picture.
            m.Result = 1;
            return;
        case WM_PAINT:
        case WM_WINDOWPOSCHANGING:
            // Done before the default handling, so that BeginPaint finds the whole background area
            // marked for erasing, not just the part that was uncovered.
            InvalidateClientWindow();
            break;
        default:
            break;
        }
    }
    m.Result = DefSubclassProc(client, m.Msg, m.WParam, m.LParam);
}

void TFcCustomBackground::PaintClientWindow(HDC dc)
{
    TBitmap picture;
    Compose(picture);
    const int o = BackgroundFrameOffset(FFrameStyle);
    ::BitBlt(dc, o, o, Width() - o, Height() - o, picture.Canvas().Handle(), 0, 0, SRCCOPY);
    TCanvas canvas(dc);
    PaintFrame(canvas);
}

void TFcCustomBackground::PaintFrame(TCanvas &c)
{
    const TRect client = Bounds(0, 0, Width(), Height());
    // FFrameColor matters for fsFlat alone, where it serves for both edge colours; the other
    // styles are drawn by PaintFrameStyle without it.
    if (FFrameStyle == fsFlat)
        PaintEdges(c, client, FFrameColor, FFrameColor, AllSides());
    else if (FFrameStyle != fsNone)
        PaintFrameStyle(c, client, FFrameStyle, AllSides());
}

void TFcCustomBackground::PaintGradient(TCanvas &c)
{
    // A stretched or tiled image replaces the gradient, while an image in another style is drawn
    // on top of it. FActive switches off the gradient but not the texture or the image.
    if (!FActive || (FShows.Image && (FImageStyle == isStretch || FImageStyle == isTiled)))
        return;
    FillGradient(c, Bounds(0, 0, std::max(Width(), 5), std::max(Height(), 5)), FGradientDirection, FStartRgb,
                 FStopRgb, FGradientSmoothFactor);
}

// The canvas is both source and destination, so the caller must have drawn the first pw x ph block
// already. The copies must run in the order given, since a later one may read what an earlier one
// wrote.
void TFcCustomBackground::Replicate(TCanvas &c, int pw, int ph)
{
    const int w = std::max(Width(), 5), h = std::max(Height(), 5);
    for (const TTileCopy &copy : BackgroundTileCopies(w, h, pw, ph))
        ::BitBlt(c.Handle(), copy.Dest.X, copy.Dest.Y, copy.Source.Width(), copy.Source.Height(), c.Handle(),
                 copy.Source.Left, copy.Source.Top, SRCCOPY);
}

void TFcCustomBackground::PaintImage(TCanvas &c, const TPicture &picture)
{
    const TGraphic *graphic = picture.Graphic();
    if (!graphic || graphic->Empty())
        return;
    const int w = std::max(Width(), 5), h = std::max(Height(), 5);
    const int pw = graphic->Width(), ph = graphic->Height();
    TRect r = BackgroundImageRect(FImageStyle, w, h, pw, ph);
    // An empty rectangle leaves nothing to draw or to replicate.
    if (r.IsEmpty())
        return;
    graphic->StretchDraw(c, r);
    // For isTiled the StretchDraw above supplied the first tile, which is now copied over the
    // rest.
    if (FImageStyle == isTiled)
        Replicate(c, pw, ph);
}

void TFcCustomBackground::PaintTexture(TCanvas &c, const TPicture &picture)
{
    const TGraphic *graphic = picture.Graphic();
    if (!graphic || graphic->Empty())
        return;
    // A bitmap is tiled by copies of itself; any other graphic is drawn once
    // and the drawn block copied on, doubling across and down.
    if (typeid(*graphic) == typeid(TBitmap)) {
        // typeid matches the exact class, so a class derived from TBitmap takes the other route
        // and is drawn by its own Draw.
        TileBitmap(c, static_cast<const TBitmap &>(*graphic),
                   Bounds(0, 0, std::max(Width(), 5), std::max(Height(), 5)));
        return;
    }
    graphic->Draw(c, 0, 0);
    Replicate(c, graphic->Width(), graphic->Height());
}

void TFcCustomBackground::Compose(TBitmap &target)
{
    // The target is at least 5 x 5: a control of 3 x 40 gives a bitmap of 5 x 40. The painters
    // apply the same minimum and must stay in step with it. Later layers cover earlier ones, so
    // the order below is part of the result.
    target.SetSize(std::max(Width(), 5), std::max(Height(), 5));
    TCanvas &c = target.Canvas();
    if (FShows.Texture)
        PaintTexture(c, FTexture);
    if (FShows.Gradient)
        PaintGradient(c);
    if (FShows.Image)
        PaintImage(c, FImage);
}

void TFcCustomBackground::Paint()
{
    // On a multiple-document form the client window is painted instead.
    if (FClientWindowMode && !IsDesigning())
        return;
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
    // Drawn after the copy, because the picture would otherwise cover the frame where the two
    // overlap.
    PaintFrame(c);
}

} // namespace corvale
