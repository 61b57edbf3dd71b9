#pragma once
// TFcBitBtn: the push button with a glyph beside its caption, from an image
// list or a strip of up to four cells, and the standard dialog kinds (caption,
// glyph, modal result and role in one step).
#include "controls/FcButton.h"
#include "controls/logic/BitBtnLogic.h"
#include "framework/Bitmap.h"
#include "framework/ImageList.h"

#include <memory>

namespace corvale {

class TFcBitBtn : public TFcButton {
public:
    explicit TFcBitBtn(TComponent *AOwner);
    ~TFcBitBtn() override;

    // Read only: a new glyph goes through SetGlyph, which applies its rules.
    const TBitmap &Glyph() const { return *FGlyph; }
    // Copies the bitmap; the button then no longer is its kind.
    virtual void SetGlyph(const TBitmap &value);
    // Reads bkCustom (and keeps it) once the button no longer matches its kind.
    virtual TBitBtnKind Kind();
    virtual void SetKind(TBitBtnKind value);
    TButtonLayout Layout() const { return FLayout; }
    virtual void SetLayout(TButtonLayout value);
    int Margin() const { return FMargin; }
    virtual void SetMargin(int value);
    int NumGlyphs() const { return FNumGlyphs; }
    virtual void SetNumGlyphs(int value);
    int Spacing() const { return FSpacing; }
    virtual void SetSpacing(int value);
    int ImageIndex() const { return FImageIndex; }
    virtual void SetImageIndex(int value);
    int DisabledIndex() const { return FDisabledIndex; }
    virtual void SetDisabledIndex(int value);
    TCustomImageList *Images() const { return FImages; }
    virtual void SetImages(TCustomImageList *value);
    bool GlyphModified() const { return FGlyphModified; }

    virtual TSize GetGlyphSize() const;
    // Public for tests: where the caption and the glyph go.
    TRect GetContentRect() override;
    virtual TRect GetGlyphRect();

protected:
    // A linked action gives its image (kept while loading when one is set).
    std::optional<int> ImageIndexForAction() const override { return FImageIndex; }
    void SetImageIndexFromAction(int value) override { SetImageIndex(value); }
    void Notification(TComponent *component, TOperation operation) override;
    void DrawContent(TCanvas &canvas) override;
    virtual void DrawImageListGlyph(TCanvas &canvas, const TRect &at);
    virtual void DrawGlyphBitmap(TCanvas &canvas, const TRect &at);
    TBitBtnGeometry Geometry();
    void GlyphChanged();

private:
    std::unique_ptr<TBitmap> FGlyph = std::make_unique<TBitmap>();
    TBitBtnKind FKind = bkCustom;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = 2;
    int FNumGlyphs = 1;
    int FSpacing = 4;
    bool FGlyphModified = false;
    int FImageIndex = -1;
    int FDisabledIndex = -1;
    TCustomImageList *FImages = nullptr;
    TChangeLink FImagesChangeLink;
};

// The kind's 32 x 16 glyph, loaded once per process; nullptr when missing.
TBitmap *GetKindBitmap(TBitBtnKind kind);

} // namespace corvale
