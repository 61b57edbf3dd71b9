/*
 * Picks the glyph cell for a state, places glyph, caption and focus rectangle, and builds the
 * colour maps for the glyph's pixels. RadioGlyphColors and CheckGlyphColors fill a TKeyColorMap in
 * layers: base colours first, then the keys that a disabled, pressed or hot state overrides,
 * relying on Set to replace earlier values. GlyphFinalKeys builds the map for the last pass over
 * the drawn glyph, and resolves a marker colour that the radio map leaves behind.
 */
#include "controls/logic/GlyphButtonLogic.h"

#include "controls/logic/ColorMath.h"

#include <algorithm>

namespace corvale {

TCheckBoxState NextCheckState(TCheckBoxState state, bool allowGrayed)
{
    switch (state) {
    case cbUnchecked:
        return allowGrayed ? cbGrayed : cbChecked;
    case cbChecked:
        return cbUnchecked;
    default:
        return cbChecked;
    }
}

int RadioGlyphCell(bool checked, bool pressed, bool enabled)
{
    // Cells come in pairs, unchecked then checked: 0 and 1 normal, 2 and 3 pressed, 4 and 5
    // disabled. Checked and pressed gives 2 + 1 = 3.
    int base = !enabled ? 4 : pressed ? 2 : 0;
    return base + (checked ? 1 : 0);
}

int CheckGlyphCell(TCheckBoxState state, bool pressed, bool enabled)
{
    // Three cells per state, in the order of TCheckBoxState, so reordering that enum would pick
    // wrong cells. Disabled and grayed gives 6 + 2 = 8.
    int base = !enabled ? 6 : pressed ? 3 : 0;
    return base + static_cast<int>(state);
}

TPoint GlyphOrigin(int width, int height, int glyphWidth, int glyphHeight, bool glyphAtRight,
                   TAlignmentVertical vertical)
{
    int x = glyphAtRight ? width - glyphWidth : 0;
    int y = vertical == avTop ? 2 : vertical == avCenter ? (height - glyphHeight) / 2 : height - glyphHeight - 2;
    return {x, y};
}

TRect GlyphCaptionRect(const TRect &client, int glyphWidth, bool glyphAtRight)
{
    TRect r = InflateRect(client, -1, -1);
    if (glyphAtRight)
        r.Right -= glyphWidth + 4;
    else
        r.Left += glyphWidth + 4;
    return r;
}

TRect GlyphFocusRect(const TRect &captionRect, int textWidth, bool rightToLeft)
{
    TRect r = InflateRect(captionRect, 1, 1);
    // A caption rectangle from 18 to 99 grows to 17..100; with a textWidth of 40 the limit is 43,
    // so it ends at 60 when reading left to right. The floor of 0 keeps a negative textWidth from
    // crossing the edges.
    int limit = std::max(textWidth + 3, 0);
    if (r.Width() > limit) {
        if (rightToLeft)
            r.Left = r.Right - limit;
        else
            r.Right = r.Left + limit;
    }
    return r;
}

TColor AdjustGlyphColor(TColor color, TColor transparentColor, TColor winMaskColor)
{
    TColor rgb = ColorToRGB(color);
    // Compared as resolved RGB, but a colour that matches no key is returned as it came, possibly
    // still a system colour, so callers resolve the result. 0x808080 becomes 0x808081, and
    // 0x0000FF becomes 0x0000FE.
    for (TColor key : {ColorToRGB(transparentColor), ColorToRGB(winMaskColor), TColor{0x808080}})
        if (rgb == key)
            return (rgb & 0xFF) == 0xFF ? rgb - 1 : rgb + 1;
    return color;
}

void TKeyColorMap::Set(TColor key, TColor value)
{
    for (auto &entry : FEntries)
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    FEntries.emplace_back(key, value);
}

TColor TKeyColorMap::Map(TColor pixel) const
{
    // The result is not looked up again. In the many-colour radio map kAqua becomes clGreen,
    // 0x008000, which is also the key kGreen; a second lookup would turn it into a shade of the
    // frame.
    for (const auto &entry : FEntries)
        if (entry.first == pixel)
            return entry.second;
    return pixel;
}

namespace {

// Key colours of the library's glyph pictures ($BBGGRR).
constexpr TColor kWhite = 0xFFFFFF, kBlack = 0x000000, kGreen = 0x008000, kGray = 0x808080,
                 kPurple = 0x800080, kMaroon = 0x000080, kLime = 0x00FF00, kRed = 0x0000FF,
                 kFuchsia = 0xFF00FF, kYellow = 0x00FFFF, kNavy = 0x800000, kBlue = 0xFF0000,
                 kAqua = 0xFFFF00;

TColor Rgb(TColor c) { return ColorToRGB(c); }

} // namespace

std::pair<TColor, TColor> GlyphHotPair(TColor hotTrackColor, TFcHotTrackColorType type)
{
    if (type == htctActual)
        return {ShadeColorUp(hotTrackColor, 30), ShadeColorDown(hotTrackColor, 30)};
    TColor h1 = ComplementaryColor(hotTrackColor, 180);
    return {h1, ShadeColorDown(h1, 30)};
}

TKeyColorMap RadioGlyphColors(const TGlyphColorInputs &in)
{
    const TColor window = Rgb(clWindow);
    const TColor frame = in.FrameColor;
    const TColor fr = Rgb(AdjustGlyphColor(frame, in.TransparentColor, in.WinMaskColor));
    const TColor hi = Rgb(AdjustGlyphColor(in.HighlightColor, in.TransparentColor, in.WinMaskColor));
    TKeyColorMap m;
    if (in.ManyColors) {
        m.Set(kWhite, window);
        m.Set(kBlack, fr);
        m.Set(kGreen, ShadeColorUp(frame, 10));
        m.Set(kGray, MixColors(frame, window, 128));
        m.Set(kPurple, MixColors(frame, window, 128));
        m.Set(kMaroon, MixColors(frame, window, 80));
        m.Set(kLime, MixColors(frame, window, 80));
        m.Set(kRed, window);
        m.Set(kFuchsia, window);
        m.Set(kYellow, window);
        m.Set(kNavy, hi);
        m.Set(kBlue, MixColors(in.HighlightColor, window, 153));
        // A marker, not a final colour: GlyphFinalKeys replaces clGreen with the frame colour
        // blended into the corner pixel.
        m.Set(kAqua, Rgb(clGreen));
    } else {
        for (TColor key : {kWhite, kGray, kPurple, kMaroon, kLime, kRed, kFuchsia, kYellow})
            m.Set(key, window);
        m.Set(kBlack, fr);
        m.Set(kGreen, fr);
        m.Set(kNavy, hi);
        m.Set(kBlue, hi);
        m.Set(kAqua, fr);
    }
    // One state layer at most applies: disabled before pressed, pressed before hot. Disabled works
    // at low colour depth too, the other two need ManyColors. kBlack, kGreen and kAqua keep their
    // base values in every state.
    if (!in.Enabled) {
        const TColor d = Rgb(in.DisabledColor);
        for (TColor key : {kWhite, kRed, kFuchsia, kYellow})
            m.Set(key, d);
        m.Set(kGray, MixColors(frame, d, 128));
        m.Set(kPurple, MixColors(frame, d, 128));
        m.Set(kMaroon, MixColors(frame, d, 80));
        m.Set(kLime, MixColors(frame, d, 80));
        m.Set(kNavy, Rgb(clBtnShadow));
        m.Set(kBlue, MixColors(in.HighlightColor, d, 128));
    } else if (in.ManyColors && in.Pressed) {
        const TColor p = ShadeColorDown(clWindow, 20);
        for (TColor key : {kWhite, kRed, kFuchsia, kYellow})
            m.Set(key, p);
        m.Set(kGray, MixColors(frame, p, 128));
        m.Set(kPurple, MixColors(frame, p, 128));
        m.Set(kMaroon, MixColors(frame, p, 80));
        m.Set(kLime, MixColors(frame, p, 80));
        m.Set(kBlue, MixColors(in.HighlightColor, p, 153));
    } else if (in.ManyColors && in.MouseOver) {
        auto [h1, h2] = GlyphHotPair(in.HotTrackColor, in.HotTrackColorType);
        m.Set(kGray, MixColors(frame, h2, 128));
        m.Set(kPurple, MixColors(frame, h1, 128));
        m.Set(kMaroon, MixColors(frame, h2, 80));
        m.Set(kLime, MixColors(frame, h1, 80));
        m.Set(kRed, h2);
        m.Set(kFuchsia, h1);
        m.Set(kYellow, MixColors(h1, window, 128));
    }
    return m;
}

// Sets only five keys, so other pixels pass through Map unchanged. ManyColors matters just for the
// pressed and hot layers, and kBlue keeps the highlight colour in both.
TKeyColorMap CheckGlyphColors(const TGlyphColorInputs &in)
{
    const TColor window = Rgb(clWindow);
    TKeyColorMap m;
    m.Set(kWhite, window);
    m.Set(kGray, Rgb(in.FrameColor));
    m.Set(kRed, window);
    m.Set(kFuchsia, window);
    m.Set(kBlue, Rgb(AdjustGlyphColor(in.HighlightColor, in.TransparentColor, in.WinMaskColor)));
    if (!in.Enabled) {
        const TColor d = Rgb(in.DisabledColor);
        for (TColor key : {kWhite, kRed, kFuchsia})
            m.Set(key, d);
        m.Set(kBlue, Rgb(clBtnShadow));
    } else if (in.ManyColors && in.Pressed) {
        const TColor p = ShadeColorDown(clWindow, 20);
        for (TColor key : {kWhite, kRed, kFuchsia})
            m.Set(key, p);
    } else if (in.ManyColors && in.MouseOver) {
        auto [h1, h2] = GlyphHotPair(in.HotTrackColor, in.HotTrackColorType);
        m.Set(kRed, h2);
        m.Set(kFuchsia, h1);
    }
    return m;
}

TGlyphUnderlay GlyphUnderlay(TGlyphKind kind, bool transparent, bool stylesActive, TColor transparentColor)
{
    TGlyphUnderlay u;
    u.PartOverParent = stylesActive && kind == TGlyphKind::CheckBox;
    u.KeyShowsUnder = transparent;
    // The button face is the key only when both flags are set; the other three combinations use
    // transparentColor.
    u.Key = Rgb(transparent && stylesActive ? clBtnFace : transparentColor);
    return u;
}

TKeyColorMap GlyphFinalKeys(TColor winMaskColor, TColor frameColor, TColor cornerPixel)
{
    TKeyColorMap m;
    m.Set(Rgb(winMaskColor), Rgb(clWindow));
    // Set after the mask key, so if winMaskColor also resolves to clGreen, this blend replaces the
    // window colour.
    m.Set(Rgb(clGreen), MixColors(frameColor, cornerPixel, 128));
    return m;
}

} // namespace corvale
