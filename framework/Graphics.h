#pragma once
// Fonts, pens and brushes: plain values that build their GDI handle on first
// use and drop it whenever a property changes. Each one tells its canvas (so
// it can deselect the old handle before it is deleted) and then its owner
// (OnChange) after every change.
#include <windows.h>

#include "base/Color.h"
#include "base/EnumSet.h"
#include "base/Geometry.h"

#include <functional>
#include <string>

namespace corvale {

class TBitmap;

inline RECT ToRECT(const TRect &r) { return RECT{r.Left, r.Top, r.Right, r.Bottom}; }
inline TRect ToTRect(const RECT &r) { return TRect{r.left, r.top, r.right, r.bottom}; }
inline POINT ToPOINT(TPoint p) { return POINT{p.X, p.Y}; }

// Points the colour resolver at the window system's current colours, unless a
// resolver (a test's pinned colours) is already installed. Called by every
// canvas; the program may call it earlier.
void InstallSystemColorResolver();

// Pixels per logical inch of the screen (96 unless the display says otherwise).
int ScreenPixelsPerInch();

class TGraphicsObject {
public:
    TGraphicsObject() = default;
    TGraphicsObject(const TGraphicsObject &) = delete;
    TGraphicsObject &operator=(const TGraphicsObject &) = delete;
    virtual ~TGraphicsObject() = default;

    // The owner's handler, called after every change.
    std::function<void(TGraphicsObject *sender)> OnChange;

protected:
    void Changed();
    // Deletes the cached handle; the canvas has deselected it by then.
    virtual void FreeHandle() = 0;

private:
    friend class TCanvas;
    // The canvas that uses this object: told first so it deselects the handle.
    std::function<void()> canvasNotify_;
};

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };

class TFont : public TGraphicsObject {
public:
    TFont();
    ~TFont() override;

    const std::string &Name() const { return name_; }
    void SetName(const std::string &name);
    // Negative: character height in pixels; positive: cell height.
    int Height() const { return height_; }
    void SetHeight(int height);
    // Points, derived from the height at the screen's resolution.
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    int Charset() const { return charset_; }
    void SetCharset(int charset);
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch pitch);
    // Escapement in tenths of a degree.
    int Orientation() const { return orientation_; }
    void SetOrientation(int tenths);
    int PixelsPerInch() const { return pixelsPerInch_; }

    // Copies every property; fires OnChange only when something differed.
    void Assign(const TFont &source);
    bool SameAs(const TFont &other) const;
    // Takes the properties of a logical font (for example the system's message font).
    void AssignLogFont(const LOGFONTA &lf);
    LOGFONTA LogFont() const;

    HFONT Handle();

protected:
    void FreeHandle() override;

private:
    std::string name_ = "MS Sans Serif";
    int height_ = -11;
    TFontStyles style_;
    TColor color_ = clWindowText;
    int charset_ = DEFAULT_CHARSET;
    TFontPitch pitch_ = fpDefault;
    int orientation_ = 0;
    int pixelsPerInch_;
    HFONT handle_ = nullptr;
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};

class TPen : public TGraphicsObject {
public:
    ~TPen() override;
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    int Width() const { return width_; }
    void SetWidth(int width);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle style);
    // The raster operation; applied by the canvas, not part of the handle.
    TPenMode Mode() const { return mode_; }
    void SetMode(TPenMode mode);
    void Assign(const TPen &source);

    HPEN Handle();

protected:
    void FreeHandle() override;

private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
    TPenMode mode_ = pmCopy;
    HPEN handle_ = nullptr;
};

enum TBrushStyle {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};

class TBrush : public TGraphicsObject {
public:
    ~TBrush() override;
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle style);
    // A pattern brush from the bitmap (not owned; nullptr returns to the
    // colour and style). The pattern is copied when the handle is made, so
    // set the bitmap again after changing its pixels.
    TBitmap *Bitmap() const { return bitmap_; }
    void SetBitmap(TBitmap *bitmap);
    void Assign(const TBrush &source);

    HBRUSH Handle();

protected:
    void FreeHandle() override;

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
    TBitmap *bitmap_ = nullptr;
    HBRUSH handle_ = nullptr;
};

} // namespace corvale
