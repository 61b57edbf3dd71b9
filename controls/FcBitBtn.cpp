/*
 * Adds a glyph to TFcButton, taken from an image list or from a strip bitmap cut into equal cells.
 * SetKind writes caption, roles, modal result and glyph together, and Kind checks on reading
 * whether they still match. Geometry collects the measurements from which both the caption and the
 * glyph rectangles are computed, so the two agree.
 */
#include "controls/FcBitBtn.h"

#include "controls/PropertySetter.h"
#include "controls/Gradient.h"
#include "framework/ThemeServices.h"

#include <array>

namespace corvale {

TBitmap *GetKindBitmap(TBitBtnKind kind)
{
    static std::array<std::unique_ptr<TBitmap>, bkAll + 1> cache;
    if (kind <= bkCustom || kind > bkAll)
        return nullptr;
    auto &slot = cache[kind];
    // A failed load leaves the slot empty, so the next call tries again. The cache owns the
    // bitmap; callers must not free it.
    if (!slot) {
        auto bitmap = std::make_unique<TBitmap>();
        if (!bitmap->LoadFromResourceName(GetModuleHandleA(nullptr), BitBtnKindInfo(kind).Resource))
            return nullptr;
        slot = std::move(bitmap);
    }
    return slot.get();
}

TFcBitBtn::TFcBitBtn(TComponent *AOwner) : TFcButton(AOwner)
{
    FImagesChangeLink.OnChange = [this] {
        if (HandleAllocated())
            Repaint();
    };
}

TFcBitBtn::~TFcBitBtn() { SetImages(nullptr); }

void TFcBitBtn::GlyphChanged()
{
    FNumGlyphs = NumGlyphsForGlyph(FGlyph->Width(), FGlyph->Height(), FNumGlyphs);
    Invalidate();
}

void TFcBitBtn::SetGlyph(const TBitmap &value)
{
    FGlyph->Assign(value);
    FGlyphModified = true;
    GlyphChanged();
}

TBitBtnKind TFcBitBtn::Kind()
{
    // The check happens on reading: once a mismatch has been seen, restoring the old property
    // values does not bring the kind back.
    if (FKind != bkCustom && !BitBtnMatchesKind(FKind, Default(), Cancel(), ModalResult(), FGlyphModified))
        FKind = bkCustom;
    return FKind;
}

void TFcBitBtn::SetKind(TBitBtnKind value)
{
    if (value != FKind && value != bkCustom) {
        const TBitBtnKindInfo &info = BitBtnKindInfo(value);
        SetDefault(info.Default);
        SetCancel(info.Cancel);
        // While loading, a caption that is already set wins over the kind's standard one.
        if (!(IsLoading() && !Caption().empty()))
            SetCaption(info.Caption);
        SetModalResult(info.ModalResult);
        if (TBitmap *bitmap = GetKindBitmap(value))
            FGlyph->Assign(*bitmap);
        // The glyph was assigned without GlyphChanged, so the count is set here: 32 pixels in two
        // cells of 16.
        FNumGlyphs = 2;
        FGlyphModified = false;
    }
    FKind = value;
    Invalidate();
}

FC_PROPERTY_SETTER(TFcBitBtn, Layout, TButtonLayout, FLayout, Invalidate)
FC_PROPERTY_SETTER(TFcBitBtn, Spacing, int, FSpacing, Invalidate)
FC_PROPERTY_SETTER(TFcBitBtn, ImageIndex, int, FImageIndex, Invalidate)
FC_PROPERTY_SETTER(TFcBitBtn, DisabledIndex, int, FDisabledIndex, Invalidate)


void TFcBitBtn::SetMargin(int value)
{
    if (value < -1 || value == FMargin)
        return;
    FMargin = value;
    Invalidate();
}

void TFcBitBtn::SetNumGlyphs(int value)
{
    // Out-of-range counts are pulled in, 0 to 1 and 9 to 4, because the count is used as a
    // divisor.
    value = std::clamp(value, 1, 4);
    if (value == FNumGlyphs)
        return;
    FNumGlyphs = value;
    Invalidate();
}

void TFcBitBtn::SetImages(TCustomImageList *value)
{
    if (SetLinkedImages(FImages, value, FImagesChangeLink, this))
        Invalidate();
}

void TFcBitBtn::Notification(TComponent *component, TOperation operation)
{
    TFcButton::Notification(component, operation);
    // The list is going away, so the pointer is dropped before a later paint could use it.
    if (operation == opRemove && component == FImages)
        FImages = nullptr;
}

TSize TFcBitBtn::GetGlyphSize() const
{
    if (FImages && FImageIndex != -1)
        return {FImages->Width(), FImages->Height()};
    // The size of one cell: a 64 x 16 strip with four glyphs gives 16 x 16.
    if (!FGlyph->Empty())
        return {FGlyph->Width() / FNumGlyphs, FGlyph->Height()};
    return {0, 0};
}

TBitBtnGeometry TFcBitBtn::Geometry()
{
    TBitBtnGeometry g;
    // The call must stay qualified: this class's GetContentRect calls Geometry, and a virtual call
    // would recurse without end.
    g.Content = TFcButton::GetContentRect();
    g.ShowPressed = ShowPressed();
    g.ThemedShift = ThemeAware() && StylesActive();
    g.Layout = FLayout;
    g.Margin = FMargin;
    g.Spacing = FSpacing;
    TSize size = GetGlyphSize();
    g.GlyphWidth = size.cx;
    g.GlyphHeight = size.cy;
    g.ControlHeight = Height();
    if (FMargin == -1 && HandleAllocated()) {
        TBitmap measure(1, 1);
        measure.Canvas().Font().Assign(Font());
        TRect r = g.Content;
        // DT_CALCRECT draws nothing and resizes r to the wrapped caption, so a 1 x 1 bitmap is
        // enough to measure on.
        measure.Canvas().DrawText(Caption(), r,
                                  DT_CALCRECT | DT_WORDBREAK | DT_VCENTER | DT_CENTER | DT_EXPANDTABS);
        g.CaptionHeight = r.Height();
    }
    return g;
}

TRect TFcBitBtn::GetContentRect()
{
    TSize size = GetGlyphSize();
    if (size.cx == 0 && size.cy == 0)
        return TFcButton::GetContentRect();
    return BitBtnCaptionRect(Geometry());
}

TRect TFcBitBtn::GetGlyphRect() { return BitBtnGlyphRect(Geometry()); }

void TFcBitBtn::DrawContent(TCanvas &c)
{
    TFcButton::DrawContent(c);
    if (Kind() == bkCustom && FImages && FImageIndex != -1)
        DrawImageListGlyph(c, GetGlyphRect());
    else if (!FGlyph->Empty())
        DrawGlyphBitmap(c, GetGlyphRect());
}

void TFcBitBtn::DrawImageListGlyph(TCanvas &c, const TRect &at)
{
    // Without a disabled image the list receives the enabled state; with one, that image is drawn
    // as enabled.
    if (FDisabledIndex == -1)
        FImages->Draw(c, at.Left, at.Top, FImageIndex, Enabled());
    else
        FImages->Draw(c, at.Left, at.Top, Enabled() ? FImageIndex : FDisabledIndex, true);
}

void TFcBitBtn::DrawGlyphBitmap(TCanvas &c, const TRect &at)
{
    const int w = FGlyph->Width() / FNumGlyphs, h = FGlyph->Height();
    // A strip narrower than its cell count gives zero: 3 / 4 is 0.
    if (w <= 0 || h <= 0)
        return;
    // Cell 0 is the normal look, cell 1 the disabled one if the strip has it.
    const int cell = FNumGlyphs == 1 || Enabled() ? 0 : 1;
    TBitmap temp(w, h);
    ::BitBlt(temp.Canvas().Handle(), 0, 0, w, h, c.Handle(), at.Left, at.Top, SRCCOPY);
    // temp already holds the button face, which shows through where the strip has the colour of
    // its bottom left pixel.
    DrawTransparentBitmap(temp.Canvas(), *FGlyph, Bounds(0, 0, w, h), Bounds(cell * w, 0, w, h),
                          FGlyph->PixelColor(0, h - 1));
    ::BitBlt(c.Handle(), at.Left, at.Top, w, h, temp.Canvas().Handle(), 0, 0, SRCCOPY);
}

} // namespace corvale
