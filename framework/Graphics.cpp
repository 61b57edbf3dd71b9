/*
 * Turns font, pen and brush properties into GDI handles that are built lazily and cached. A setter
 * that finds a real difference stores the value and calls Changed, which has the canvas let go of
 * the old handle, deletes it and then tells the owner. The next Handle call builds a new one from
 * the properties as they stand then. Two start-up helpers supply what this rests on: the resolver
 * for system colours and the screen resolution that converts font points to pixels.
 */
#include "framework/Graphics.h"

#include "framework/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace corvale {

// The current resolver can only be read by swapping it out, so it is taken with a null replacement
// and put back if there was one. The installed lambda calls GetSysColor on each lookup, so it
// follows later changes of the system colours.
void InstallSystemColorResolver()
{
    static bool done = false;
    if (done)
        return;
    // Only the first call does any work; a resolver set after it is left alone by later calls.
    done = true;
    // Keep a resolver that is already there (a test's pinned colours).
    TSysColorResolver previous = SetSysColorResolver(nullptr);
    if (previous)
        SetSysColorResolver(std::move(previous));
    else
        SetSysColorResolver([](int index) { return static_cast<TColor>(GetSysColor(index)); });
}

int ScreenPixelsPerInch()
{
    // Asked once and kept for the life of the process; 96 stands in when there is no screen device
    // context or the answer is not positive.
    static int ppi = [] {
        HDC dc = GetDC(nullptr);
        int value = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
        if (dc)
            ReleaseDC(nullptr, dc);
        return value > 0 ? value : 96;
    }();
    return ppi;
}

// The order matters: GDI does not properly delete an object that is still selected into a device
// context, so the canvas is told before FreeHandle. OnChange comes last, so a handler that calls
// Handle gets one built from the new values.
void TGraphicsObject::Changed()
{
    if (canvasNotify_)
        canvasNotify_();
    FreeHandle();
    if (OnChange)
        OnChange(this);
}

// --- TFont ---------------------------------------------------------------

TFont::TFont() : pixelsPerInch_(ScreenPixelsPerInch()) {}

TFont::~TFont()
{
    if (handle_)
        DeleteObject(handle_);
}

void TFont::FreeHandle()
{
    if (handle_) {
        DeleteObject(handle_);
        // Null makes the next Handle call build the font again, and keeps the destructor from
        // deleting it twice.
        handle_ = nullptr;
    }
}

void TFont::SetName(const std::string &name)
{
    // An empty name is ignored, so the font keeps the face it had.
    if (name.empty() || name == name_)
        return;
    name_ = name;
    Changed();
}

void TFont::SetHeight(int height)
{
    if (height == height_)
        return;
    height_ = height;
    Changed();
}

// The sign flips because a negative height means character height. At 96 pixels per inch, height
// -11 gives 8.25, rounded to 8 points; a positive cell height comes out as a negative size.
int TFont::Size() const { return -MulDiv(height_, 72, pixelsPerInch_); }

// The inverse of Size, rounded to whole pixels: 8 points at 96 pixels per inch is 10.67, stored as
// -11.
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, pixelsPerInch_, 72)); }

void TFont::SetStyle(TFontStyles style)
{
    if (style == style_)
        return;
    style_ = style;
    Changed();
}

void TFont::SetColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    // The colour is not part of the handle, but the canvas must pick it up.
    Changed();
}

void TFont::SetCharset(int charset)
{
    if (charset == charset_)
        return;
    charset_ = charset;
    Changed();
}

void TFont::SetPitch(TFontPitch pitch)
{
    if (pitch == pitch_)
        return;
    pitch_ = pitch;
    Changed();
}

void TFont::SetOrientation(int tenths)
{
    if (tenths == orientation_)
        return;
    orientation_ = tenths;
    Changed();
}

// Leaves out the resolution and the cached handle, which Assign does not copy either.
bool TFont::SameAs(const TFont &o) const
{
    return name_ == o.name_ && height_ == o.height_ && style_ == o.style_ && color_ == o.color_ &&
           charset_ == o.charset_ && pitch_ == o.pitch_ && orientation_ == o.orientation_;
}

void TFont::Assign(const TFont &source)
{
    if (&source == this || SameAs(source))
        return;
    name_ = source.name_;
    height_ = source.height_;
    style_ = source.style_;
    color_ = source.color_;
    charset_ = source.charset_;
    pitch_ = source.pitch_;
    orientation_ = source.orientation_;
    Changed();
}

// Colour stays as it was, since a LOGFONT has none. All fields are compared first and stored
// together, so one call causes at most one Changed.
void TFont::AssignLogFont(const LOGFONTA &lf)
{
    TFontStyles style;
    // Weight is reduced to bold or not: 600 becomes normal, 900 becomes bold and goes back out as
    // 700.
    if (lf.lfWeight >= FW_BOLD)
        style.Include(fsBold);
    if (lf.lfItalic)
        style.Include(fsItalic);
    if (lf.lfUnderline)
        style.Include(fsUnderline);
    if (lf.lfStrikeOut)
        style.Include(fsStrikeOut);
    // The low two bits hold the pitch; the font family in the higher bits is dropped.
    TFontPitch pitch = (lf.lfPitchAndFamily & 3) == VARIABLE_PITCH ? fpVariable
                       : (lf.lfPitchAndFamily & 3) == FIXED_PITCH  ? fpFixed
                                                                   : fpDefault;
    // The length is bounded because a face name that fills the array may have no terminator.
    std::string name(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    if (name.empty())
        name = name_;
    if (name == name_ && lf.lfHeight == height_ && style == style_ && lf.lfCharSet == charset_ &&
        pitch == pitch_ && lf.lfEscapement == orientation_)
        return;
    name_ = name;
    height_ = lf.lfHeight;
    style_ = style;
    charset_ = lf.lfCharSet;
    pitch_ = pitch;
    orientation_ = lf.lfEscapement;
    Changed();
}

LOGFONTA TFont::LogFont() const
{
    LOGFONTA lf{};
    lf.lfHeight = height_;
    lf.lfEscapement = orientation_;
    // Escapement and orientation are kept equal, as GDI expects in its compatible graphics mode.
    lf.lfOrientation = orientation_;
    lf.lfWeight = style_.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = style_.Contains(fsItalic);
    lf.lfUnderline = style_.Contains(fsUnderline);
    lf.lfStrikeOut = style_.Contains(fsStrikeOut);
    lf.lfCharSet = static_cast<BYTE>(charset_);
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = pitch_ == fpVariable ? VARIABLE_PITCH
                          : pitch_ == fpFixed  ? FIXED_PITCH
                                               : DEFAULT_PITCH;
    // Longer names are cut to 31 characters, leaving room for the terminator.
    std::size_t n = std::min<std::size_t>(name_.size(), LF_FACESIZE - 1);
    std::memcpy(lf.lfFaceName, name_.data(), n);
    lf.lfFaceName[n] = '\0';
    return lf;
}

HFONT TFont::Handle()
{
    if (!handle_) {
        LOGFONTA lf = LogFont();
        handle_ = CreateFontIndirectA(&lf);
    }
    return handle_;
}

// --- TPen ----------------------------------------------------------------

TPen::~TPen()
{
    if (handle_)
        DeleteObject(handle_);
}

void TPen::FreeHandle()
{
    if (handle_) {
        DeleteObject(handle_);
        handle_ = nullptr;
    }
}

void TPen::SetColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    Changed();
}

void TPen::SetWidth(int width)
{
    // Negative widths become 0, which GDI draws one pixel wide.
    if (width < 0)
        width = 0;
    if (width == width_)
        return;
    width_ = width;
    Changed();
}

void TPen::SetStyle(TPenStyle style)
{
    if (style == style_)
        return;
    style_ = style;
    Changed();
}

void TPen::SetMode(TPenMode mode)
{
    if (mode == mode_)
        return;
    mode_ = mode;
    Changed();
}

void TPen::Assign(const TPen &s)
{
    if (&s == this || (s.color_ == color_ && s.width_ == width_ && s.style_ == style_ && s.mode_ == mode_))
        return;
    color_ = s.color_;
    width_ = s.width_;
    style_ = s.style_;
    mode_ = s.mode_;
    Changed();
}

HPEN TPen::Handle()
{
    if (!handle_) {
        // Indexed by TPenStyle, so the order must match that enum: psClear is 5 and picks PS_NULL.
        static const int styles[] = {PS_SOLID,      PS_DASH, PS_DOT,        PS_DASHDOT,
                                     PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
        LOGPEN lp{};
        lp.lopnStyle = static_cast<UINT>(styles[style_]);
        lp.lopnWidth.x = width_;
        // A system colour is resolved here, so the cached pen keeps that value until a property
        // changes.
        lp.lopnColor = static_cast<COLORREF>(ColorToRGB(color_));
        handle_ = CreatePenIndirect(&lp);
    }
    return handle_;
}

// --- TBrush --------------------------------------------------------------

TBrush::~TBrush()
{
    if (handle_)
        DeleteObject(handle_);
}

void TBrush::FreeHandle()
{
    if (handle_) {
        DeleteObject(handle_);
        handle_ = nullptr;
    }
}

void TBrush::SetColor(TColor color)
{
    // Giving a cleared brush a colour makes it solid again.
    if (color == color_ && style_ != bsClear)
        return;
    color_ = color;
    if (style_ == bsClear)
        style_ = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle style)
{
    if (style == style_)
        return;
    style_ = style;
    Changed();
}

void TBrush::SetBitmap(TBitmap *bitmap)
{
    // Always a change: the same bitmap may carry new pixels.
    bitmap_ = bitmap;
    Changed();
}

void TBrush::Assign(const TBrush &s)
{
    // An unchanged bitmap pointer counts as equal here, unlike in SetBitmap, so new pixels alone
    // do not drop the handle.
    if (&s == this || (s.color_ == color_ && s.style_ == style_ && s.bitmap_ == bitmap_))
        return;
    color_ = s.color_;
    style_ = s.style_;
    bitmap_ = s.bitmap_;
    Changed();
}

// A bitmap that is set and not empty wins over colour and style. Without one, or if the pattern
// brush cannot be made, the second test falls through to the plain brush.
HBRUSH TBrush::Handle()
{
    if (!handle_ && bitmap_ && !bitmap_->Empty())
        handle_ = CreatePatternBrush(bitmap_->Handle());
    if (!handle_) {
        LOGBRUSH lb{};
        lb.lbColor = static_cast<COLORREF>(ColorToRGB(color_));
        switch (style_) {
        case bsSolid:
            lb.lbStyle = BS_SOLID;
            break;
        case bsClear:
            lb.lbStyle = BS_NULL;
            break;
        default:
            lb.lbStyle = BS_HATCHED;
            static const int hatches[] = {HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL,
                                          HS_BDIAGONAL,  HS_CROSS,    HS_DIAGCROSS};
            // The hatch styles follow bsHorizontal in the enum in the same order as this table:
            // bsDiagCross is 7, less 2 gives 5, HS_DIAGCROSS.
            lb.lbHatch = static_cast<ULONG_PTR>(hatches[style_ - bsHorizontal]);
            break;
        }
        handle_ = CreateBrushIndirect(&lb);
    }
    return handle_;
}

} // namespace corvale
