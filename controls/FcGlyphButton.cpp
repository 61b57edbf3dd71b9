/*
 * Paints a button that shows a small state glyph beside its caption. Paint copies the cached
 * background into an off-screen bitmap, lets DrawGlyph lay the glyph over it, adds caption and
 * focus rectangle, and copies the result to the window. DrawGlyph gets the raw glyph from
 * GetStateGlyph, which works from the derived control's DescribeGlyph, and then resolves its key
 * colours against what lies beneath. FGlyphWidth and FGlyphHeight tie loading, layout and drawing
 * together, and FBackgroundInvalid tells Paint when the cache must be rebuilt.
 */
#include "controls/FcGlyphButton.h"

#include "controls/PropertySetter.h"
#include "base/Text.h"
#include "controls/Gradient.h"
#include "controls/SystemQueries.h"
#include "framework/ThemeServices.h"

namespace corvale {

TFcCustomGlyphButton::TFcCustomGlyphButton(TComponent *AOwner) : TFcCustomButton(AOwner)
{
    FControlStyle.Include(csSetCaption);
    FControlStyle.Include(csReplicatable);
}

void TFcCustomGlyphButton::SetCheckedFromAction(bool value)
{
    // SetChecked does nothing at this level, so it is the derived control's override that runs
    // while FClicksDisabled is held at true.
    SurvivesHolding(this, FClicksDisabled, true, [&] { SetChecked(value); });
}

FC_PROPERTY_SETTER(TFcCustomGlyphButton, Alignment, TAlignment, FAlignment, Invalidate)
FC_PROPERTY_SETTER(TFcCustomGlyphButton, FrameColor, TColor, FFrameColor, Invalidate)
FC_PROPERTY_SETTER(TFcCustomGlyphButton, DisabledColor, TColor, FDisabledColor, Invalidate)
FC_PROPERTY_SETTER(TFcCustomGlyphButton, TransparentColor, TColor, FTransparentColor, Invalidate)
FC_PROPERTY_SETTER(TFcCustomGlyphButton, WinMaskColor, TColor, FWinMaskColor, Invalidate)


void TFcCustomGlyphButton::UpdateFrameSettings()
{
    TFcFrameController *fc = FFrameController.Get();
    if (!fc || !fc->FrameVisible())
        return;
    // The fields are written directly, so one Invalidate serves both colours. With no controller
    // or a hidden frame the colours last set stay in force.
    FFrameColor = fc->FrameColor();
    FDisabledColor = fc->DisabledColor();
    Invalidate();
}

void TFcCustomGlyphButton::Notification(TComponent *component, TOperation operation)
{
    TFcCustomButton::Notification(component, operation);
    FFrameController.Notification(component, operation);
}

void TFcCustomGlyphButton::SetTransparent(bool value)
{
    // The cache holds either the parent's picture or the plain colour, depending on Transparent.
    // It is marked stale before the inherited call, so a paint started in there already rebuilds
    // it.
    FBackgroundInvalid = true;
    TFcCustomButton::SetTransparent(value);
}

void TFcCustomGlyphButton::SetCustomGlyphs(const TBitmap &value)
{
    // The bitmap must be copied first, because SetUseCustomGlyphs measures the cells from it. An
    // empty bitmap switches back to the built-in glyphs and their 13 by 13 size.
    FCustomGlyphs->Assign(value);
    FBackgroundInvalid = true;
    SetUseCustomGlyphs(!FCustomGlyphs->Empty());
    Invalidate();
}

void TFcCustomGlyphButton::SetUseCustomGlyphs(bool value)
{
    FUseCustomGlyphs = value;
    // The count test keeps the division from dividing by zero. A 32 by 16 strip with two cells
    // gives glyphs of 16 by 16. SetGlyphCount does not measure again, so the count has to be set
    // before the strip.
    if (value && FGlyphCount > 0) {
        FGlyphWidth = FCustomGlyphs->Width() / FGlyphCount;
        FGlyphHeight = FCustomGlyphs->Height();
    } else {
        FGlyphWidth = 13;
        FGlyphHeight = 13;
    }
    Invalidate();
}

void TFcCustomGlyphButton::DefineProperties(TFiler &filer)
{
    filer.DefineProperty("Flat", [this](TReader &reader) { SetHotTrack(reader.ReadBoolean()); });
}

TAlignment TFcCustomGlyphButton::GetControlsAlignment() const
{
    // The condition covers the whole conjunction: only right-to-left layout with taRightJustify
    // gives taLeftJustify, and the other combinations give taRightJustify, even when FAlignment is
    // taLeftJustify.
    return UseRightToLeftAlignment() && FAlignment == taRightJustify ? taLeftJustify : taRightJustify;
}

bool TFcCustomGlyphButton::GlyphAtRight() const { return FAlignment == taLeftJustify; }

TRect TFcCustomGlyphButton::GlyphRect() const
{
    // Drawing, the parent background behind a themed glyph and hot tracking all take this
    // rectangle, so they agree on where the glyph is.
    TPoint p = GlyphOrigin(Width(), Height(), FGlyphWidth, FGlyphHeight, GlyphAtRight(), AlignmentVertical());
    return Bounds(p.X, p.Y, FGlyphWidth, FGlyphHeight);
}

TRect TFcCustomGlyphButton::CaptionRect() const
{
    return GlyphCaptionRect(ClientRect(), FGlyphWidth, GlyphAtRight());
}

TColor TFcCustomGlyphButton::AdjustGlyphColor(TColor color) const
{
    // The namespace is spelled out because the member of the same name hides the free function
    // here.
    return corvale::AdjustGlyphColor(color, FTransparentColor, FWinMaskColor);
}

TGlyphColorInputs TFcCustomGlyphButton::ColorInputs() const
{
    // Gathers the control's state as plain values, so that the Colors function of a TGlyphSources
    // can build its key map without access to the control.
    TGlyphColorInputs in;
    in.FrameColor = FFrameColor;
    in.HighlightColor = HighlightColor();
    in.HotTrackColor = HotTrackColor();
    in.HotTrackColorType = HotTrackColorType();
    in.DisabledColor = FDisabledColor;
    in.TransparentColor = FTransparentColor;
    in.WinMaskColor = FWinMaskColor;
    in.ManyColors = IsHighColorDisplay();
    in.Enabled = Enabled();
    in.Pressed = ShowPressed();
    in.MouseOver = MouseOver();
    return in;
}

bool LoadKeyedGlyph(const char *resource, const TKeyColorMap &map, int width, int height, TBitmap &glyph)
{
    // The resource goes into a bitmap of its own, so when it is missing glyph is neither resized
    // nor painted and GetStateGlyph can go on to draw the classic look in it.
    TBitmap picture;
    if (!picture.LoadFromResourceName(GetModuleHandleA(nullptr), resource))
        return false;
    glyph.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            glyph.SetPixelColor(x, y, map.Map(picture.PixelColor(x, y)));
    return true;
}

const char *CheckGlyphResource(TCheckBoxState state)
{
    // The state itself is the index, so the names must stay in the order of the enumeration.
    static const char *const names[] = {"FCCOMMON_CHECKBOX_UNCHECKED", "FCCOMMON_CHECKBOX_CHECKED",
                                        "FCCOMMON_CHECKBOX_GRAYED"};
    return names[state];
}

bool TFcCustomGlyphButton::LoadKeyedGlyph(const char *resource, const TKeyColorMap &map, TBitmap &glyph)
{
    return corvale::LoadKeyedGlyph(resource, map, FGlyphWidth, FGlyphHeight, glyph);
}

void TFcCustomGlyphButton::GetStateGlyph(TBitmap &g)
{
    const TGlyphSources src = DescribeGlyph();
    g.SetSize(FGlyphWidth, FGlyphHeight);
    const TRect r = Bounds(0, 0, FGlyphWidth, FGlyphHeight);
    if (FUseCustomGlyphs) {
        ExtractCustomGlyph(src.CustomCell, g);
        return;
    }
    if (StylesActive()) {
        // Disabled wins over pressed, and pressed over hot. With a normal state of 5, a disabled
        // control asks for 8, a pressed one for 7 and a hot one for 6.
        const int state = src.ThemeNormalState + (!Enabled() ? 3 : ShowPressed() ? 2 : MouseOver() ? 1 : 0);
        if (GlyphUnderlay(src.Kind, Transparent(), StylesActive(), FTransparentColor).PartOverParent) {
            // The parent's background under the glyph, where the part lets it show.
            const TRect at = GlyphRect();
            // The offsets are the glyph's place in the parent: a control at Left 20 with its glyph
            // at 3 needs the parent's background from 23 on, or a pattern would not line up.
            if (Parent())
                PaintParentBackground(Parent()->Handle(), Left() + at.Left, Top() + at.Top,
                                      g.Canvas().Handle(), false);
        } else {
            g.Canvas().Brush().SetColor(Color());
            g.Canvas().FillRect(r);
        }
        ThemeServices().DrawElement(g.Canvas().Handle(), L"BUTTON", src.ThemePart, state, r);
        return;
    }
    // A missing bitmap is no error: the classic drawing below takes over.
    if (HotTrack() && LoadKeyedGlyph(src.Resource, src.Colors(ColorInputs()), g))
        return;
    // Pixels that DrawFrameControl leaves alone keep the transparent colour, which DrawGlyph
    // passes on when it asks for the underlay.
    g.Canvas().Brush().SetColor(FTransparentColor);
    g.Canvas().FillRect(r);
    UINT flags = src.FrameFlags;
    if (ShowPressed())
        flags |= DFCS_PUSHED;
    if (!Enabled())
        flags |= DFCS_INACTIVE;
    RECT rc = ToRECT(r);
    ::DrawFrameControl(g.Canvas().Handle(), &rc, DFC_BUTTON, flags);
}

void TFcCustomGlyphButton::ExtractCustomGlyph(int index, TBitmap &glyph)
{
    // Cells lie side by side in one row: with a glyph width of 13, cell 2 starts at x = 26.
    glyph.SetSize(FGlyphWidth, FGlyphHeight);
    ::BitBlt(glyph.Canvas().Handle(), 0, 0, FGlyphWidth, FGlyphHeight, FCustomGlyphs->Canvas().Handle(),
             index * FGlyphWidth, 0, SRCCOPY);
}

void TFcCustomGlyphButton::DrawGlyph(TCanvas &c)
{
    TBitmap glyph(FGlyphWidth, FGlyphHeight);
    GetStateGlyph(glyph);
    const TRect at = GlyphRect();
    // One pass over the glyph's own colours: the transparent key shows what lies
    // under it (the cached background, or the control's colour), the window
    // mask becomes the window colour and the frame key the frame colour blended
    // with the corner pixel. Keying step by step in place would let one
    // replacement be caught by a later key.
    const TGlyphUnderlay underlay =
        GlyphUnderlay(DescribeGlyph().Kind, Transparent(), StylesActive(), FTransparentColor);
    // The corner is read before the glyph is copied to the canvas, while it still shows the
    // background.
    const TColor corner = static_cast<TColor>(::GetPixel(c.Handle(), 0, 0));
    const TKeyColorMap keys = GlyphFinalKeys(FWinMaskColor, FFrameColor, corner);
    const TColor color = ColorToRGB(Color());
    // This bitmap is both source and result: it starts as the canvas area under the glyph, and
    // each pixel is read, if needed, before it is overwritten at the same place.
    TBitmap under(FGlyphWidth, FGlyphHeight);
    ::BitBlt(under.Canvas().Handle(), 0, 0, FGlyphWidth, FGlyphHeight, c.Handle(), at.Left, at.Top, SRCCOPY);
    for (int y = 0; y < FGlyphHeight; ++y)
        for (int x = 0; x < FGlyphWidth; ++x) {
            TColor p = glyph.PixelColor(x, y);
            if (p == underlay.Key)
                p = underlay.KeyShowsUnder ? under.PixelColor(x, y) : color;
            else
                p = keys.Map(p);
            under.SetPixelColor(x, y, p);
        }
    ::BitBlt(c.Handle(), at.Left, at.Top, FGlyphWidth, FGlyphHeight, under.Canvas().Handle(), 0, 0, SRCCOPY);
}

void TFcCustomGlyphButton::RebuildBackground()
{
    // The flag is cleared at the end of this method and nowhere else, so a stale mark stays until
    // a rebuild has been done.
    FBackground->SetSize(Width(), Height());
    if (Transparent()) {
        // From the parent itself, not from this window's DC: after a partial
        // erase that DC still holds the last glyph, which would be cached.
        PaintParentBackground(this, FBackground->Canvas(), false);
    } else {
        FBackground->Canvas().Brush().SetStyle(bsSolid);
        FBackground->Canvas().Brush().SetColor(Color());
        FBackground->Canvas().FillRect(Bounds(0, 0, Width(), Height()));
    }
    FBackgroundInvalid = false;
}

void TFcCustomGlyphButton::Paint()
{
    const int w = Width(), h = Height();
    if (w <= 0 || h <= 0)
        return;
    // The size is compared as well as the flag, so the cache fits the window even if the size
    // changed without the flag being set.
    if (FBackgroundInvalid || FBackground->Width() != w || FBackground->Height() != h)
        RebuildBackground();
    TBitmap off(w, h);
    TCanvas &c = off.Canvas();
    ::BitBlt(c.Handle(), 0, 0, w, h, FBackground->Canvas().Handle(), 0, 0, SRCCOPY);
    DrawGlyph(c);
    c.Font().Assign(Font());
    c.Brush().SetColor(Color());
    const TRect caption = CaptionRect();
    DrawCaption(c, caption, DT_WORDBREAK | DT_EXPANDTABS | (UseRightToLeftAlignment() ? DT_RIGHT : DT_LEFT));
    if (Focused() && !Caption().empty()) {
        TSize extent = c.TextExtent(StripAccelerators(Caption()));
        // The text is measured as one line without its accelerator marks and capped at the
        // caption's width: 200 pixels of wrapped text in a caption 120 wide give a focus rectangle
        // based on 120.
        TRect focus = GlyphFocusRect(caption, std::min(extent.cx, caption.Width()), UseRightToLeftAlignment());
        DrawDottedFocusRect(c, focus);
    }
    ::BitBlt(Canvas().Handle(), 0, 0, w, h, c.Handle(), 0, 0, SRCCOPY);
}

void TFcCustomGlyphButton::KeyPress(char &key)
{
    if (FTabOnEnter && key == '\r') {
        // Clearing the key consumes Enter, and the inherited handler is not called. The Tab is
        // posted rather than sent, so it is handled after this key press has finished.
        key = 0;
        ::PostMessageA(Handle(), WM_KEYDOWN, VK_TAB, 0);
        return;
    }
    TFcCustomButton::KeyPress(key);
}

void TFcCustomGlyphButton::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case WM_ERASEBKGND:
        // The inherited erase runs first; the cache is then marked stale, so the next Paint takes
        // the background afresh.
        TFcCustomButton::WndProc(m);
        FBackgroundInvalid = true;
        return;
    case WM_SIZE:
        FBackgroundInvalid = true;
        break;
    case CM_ENABLEDCHANGED:
    case CM_PARENTCOLORCHANGED:
        // The inherited handling comes first, so that the colour or enabled state is settled
        // before the repaint is requested.
        TFcCustomButton::WndProc(m);
        FBackgroundInvalid = true;
        Invalidate();
        return;
    }
    TFcCustomButton::WndProc(m);
}

} // namespace corvale
