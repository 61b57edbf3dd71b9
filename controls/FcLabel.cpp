/*
 * Draws a bordered label whose text is set straight, turned by an angle or bent along an ellipse,
 * and a link label built on it that opens its target in the shell. Paint draws the borders, fills
 * the interior unless transparent, and chooses DrawPlain, DrawFlat or DrawCurved from FRotation
 * and FAngle. ApplySize measures with the same InteriorRect, PlainFlags and FlatText that the
 * drawing uses, so these must change together. Blinking swaps the colour during Paint only, while
 * fly-by changes the Font itself and must put the saved colour back.
 */
#include "controls/FcLabel.h"

#include "controls/PropertySetter.h"
#include "base/Text.h"
#include "controls/FcBlinkingControlsList.h"
#include "controls/FramePainters.h"
#include "controls/SystemQueries.h"
#include "controls/logic/BorderLogic.h"
#include "controls/logic/ColorMath.h"
#include "framework/Bitmap.h"
#include "framework/Screen.h"
#include "platform/Platform.h"

#include <cctype>
#include <cmath>
#include <numbers>

namespace corvale {

namespace {

// Text of blanks alone gives an empty string; without that test substr would be called with npos
// and throw. For "  a b " the first kept index is 2 and the last 4, so three characters remain.
std::string Trim(const std::string &s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

TFcLabel::TFcLabel(TComponent *AOwner) : TLabel(AOwner)
{
    FControlStyle.Include(csOpaque);
    FColor = clBtnFace;
    FParentColor = true;
    // A label registers whether it blinks or not; it says so itself when CM_FCBLINKQUERY arrives.
    TFcBlinkingControlsList::AddControl(this);
}

// Pairs with the registration in the constructor, so that the list keeps no pointer to a destroyed
// label.
TFcLabel::~TFcLabel() { TFcBlinkingControlsList::RemoveControl(this); }

FC_PROPERTY_SETTER(TFcLabel, CenterPoint, TCenterPoint, FCenterPoint, Invalidate)
FC_PROPERTY_SETTER(TFcLabel, TextStyle, TTextStyle, FTextStyle, Invalidate)
FC_PROPERTY_SETTER(TFcLabel, LightTextStyle, bool, FLightTextStyle, Invalidate)
FC_PROPERTY_SETTER(TFcLabel, HighlightColor, TColor, FHighlightColor, Invalidate)
FC_PROPERTY_SETTER(TFcLabel, ShadowColor, TColor, FShadowColor, Invalidate)
FC_PROPERTY_SETTER(TFcLabel, ShadowDepth, int, FShadowDepth, Invalidate)
FC_PROPERTY_SETTER(TFcLabel, TextMargin, int, FTextMargin, Invalidate)
FC_PROPERTY_SETTER(TFcLabel, BlinkColor, TColor, FBlinkColor, Invalidate)
FC_PROPERTY_SETTER(TFcLabel, FlyByColor, TColor, FFlyByColor, Invalidate)
FC_PROPERTY_SETTER(TFcLabel, Layout, TTextLayout, FLayout, Invalidate)
FC_PROPERTY_SETTER(TFcLabel, BorderOuter, TFrameStyleEx, FBorderOuter, Invalidate)
FC_PROPERTY_SETTER(TFcLabel, BorderInner, TFrameStyleEx, FBorderInner, Invalidate)
FC_PROPERTY_SETTER(TFcLabel, BorderSides, TSides, FBorderSides, Invalidate)
FC_PROPERTY_SETTER(TFcLabel, BorderWidth, int, FBorderWidth, Invalidate)
FC_PROPERTY_SETTER(TFcLabel, BevelWidth, int, FBevelWidth, Invalidate)
FC_PROPERTY_SETTER(TFcLabel, BorderColor, TColor, FBorderColor, Invalidate)
FC_PROPERTY_SETTER(TFcLabel, BorderHighlight, TColor, FBorderHighlight, Invalidate)
FC_PROPERTY_SETTER(TFcLabel, BorderShadow, TColor, FBorderShadow, Invalidate)
FC_PROPERTY_SETTER(TFcLabel, FlatColor, TColor, FFlatColor, Invalidate)
FC_PROPERTY_SETTER(TFcLabel, FlatColorAdjustment, int, FFlatColorAdjustment, Invalidate)

void TFcLabel::UpdateFrameSettings()
{
    if (!TakeControllerFrame(*this, FFrameController.Get()))
        return;
    Invalidate();
}

void TFcLabel::Notification(TComponent *component, TOperation operation)
{
    TLabel::Notification(component, operation);
    FFrameController.Notification(component, operation);
}


void TFcLabel::SetCondenseCaption(TFcCondenseCaption value)
{
    if (value == FCondenseCaption)
        return;
    FCondenseCaption = value;
    // An auto-sized label grows to its full text and would leave nothing to condense, so choosing
    // an ellipsis gives up AutoSize.
    if (value != ccNone)
        SetAutoSize(false);
    Invalidate();
}

// GDI cannot turn raster fonts, so a face that is not TrueType is replaced before text is turned
// or curved.
void TFcLabel::EnsureTrueType()
{
    if (!IsTrueTypeFont(Font()))
        Font().SetName("Verdana");
}

void TFcLabel::SetAngle(int value)
{
    // Normalised first, so that the comparison and the stored field work on the same form of the
    // angle.
    value = NormalizeLabelAngle(value);
    if (value == FAngle)
        return;
    FAngle = value;
    // While loading, the font may not have been read yet; Loaded makes this check instead.
    if (!IsLoading() && value != 0)
        EnsureTrueType();
    // Under roNone Paint would ignore the angle, so a turn implies roFlat. A curved label stays
    // curved, and going back to 0 leaves the rotation as it is.
    if (value != 0 && FRotation == roNone)
        FRotation = roFlat;
    ApplySize();
    Repaint();
}

void TFcLabel::SetRotation(TRotation value)
{
    if (value == FRotation)
        return;
    FRotation = value;
    // Entering roNone or roFlat drops the angle, so Rotation has to be set before Angle. From
    // roCurve at 45, choosing roFlat gives 0; a label already made roFlat by SetAngle(45) keeps
    // its 45, because the early return above sees no change.
    if (value == roNone)
        FAngle = 0;
    else if (value == roFlat) {
        FAngle = 0;
        FCenterPoint = cpCenter;
    }
    if (!IsLoading() && value != roNone)
        EnsureTrueType();
    ApplySize();
    Invalidate();
}

void TFcLabel::Loaded()
{
    if (FAngle != 0 && FRotation == roNone)
        FRotation = roFlat;
    // Makes up for the font check that SetAngle and SetRotation skip while loading.
    if (FRotation != roNone)
        EnsureTrueType();
    // Sizes the label (AdjustBounds) with its rotation and font settled.
    TLabel::Loaded();
}

void TFcLabel::AdjustBounds() { ApplySize(); }

void TFcLabel::DefineProperties(TFiler &filer)
{
    filer.DefineProperty("FrameSides", TFcOldPropReader::ReadOldSetProp);
}

void TFcLabel::SetBlinking(bool value)
{
    if (value == FBlinking)
        return;
    FBlinking = value;
    // Otherwise a label stopped in its coloured phase would start in that phase when blinking is
    // next turned on.
    if (!value)
        FBlinkOn = false;
    Repaint();
}

void TFcLabel::Blink(bool on)
{
    FBlinkOn = on;
    Repaint();
}

void TFcLabel::SetFlyByEnabled(bool value)
{
    if (value == FFlyByEnabled)
        return;
    FFlyByEnabled = value;
    // If the mouse is over the label now, the colour must be restored here: the CM_MOUSELEAVE
    // handling does it only while fly-by is enabled.
    if (!value && FFlyByActive) {
        FFlyByActive = false;
        Font().SetColor(FFlyBySaved);
    }
    Invalidate();
}

TRect TFcLabel::InteriorRect() const
{
    TRect r = BorderClientRect(Bounds(0, 0, Width(), Height()), FBorderWidth, FBorderOuter, FBorderInner,
                               FBorderSides, FBevelWidth);
    // Negative amounts shrink the rectangle on each edge: a margin of 3 takes 6 from the width and
    // 6 from the height, which MeasuredSize adds back.
    return InflateRect(r, -FTextMargin, -FTextMargin);
}

UINT TFcLabel::PlainFlags() const
{
    UINT flags = DT_EXPANDTABS;
    flags |= Alignment() == taRightJustify ? DT_RIGHT : Alignment() == taCenter ? DT_CENTER : DT_LEFT;
    if (WordWrap())
        flags |= DT_WORDBREAK;
    // Without accelerators an ampersand is drawn as typed. FlatText makes the same choice for
    // turned text.
    if (!ShowAccelChar())
        flags |= DT_NOPREFIX;
    if (FCondenseCaption == ccAtEnd)
        flags |= DT_END_ELLIPSIS;
    else if (FCondenseCaption == ccWithinPath)
        flags |= DT_PATH_ELLIPSIS;
    return flags;
}

TSize TFcLabel::MeasuredSize()
{
    // A one-pixel bitmap lends a canvas to measure on, so the label's own canvas is left alone.
    TBitmap screen(1, 1);
    TCanvas &c = screen.Canvas();
    c.Font().Assign(Font());
    int w, h;
    if (FRotation == roFlat && FAngle != 0) {
        // Turned text is the one line DrawFlat draws.
        const TSize line = c.TextExtent(FlatText());
        w = line.cx;
        h = line.cy;
    } else {
        TRect r = InteriorRect();
        // The ellipsis flags are removed so that the full text is measured. With word wrap the
        // present interior width sets where lines break, and the height follows from it.
        const UINT flags = (PlainFlags() & ~(DT_END_ELLIPSIS | DT_PATH_ELLIPSIS)) | DT_CALCRECT;
        c.DrawText(Caption(), r, flags);
        w = r.Width();
        h = r.Height();
    }
    const int extra = BorderClearance(FBorderOuter, FBorderInner, FBorderWidth, FBevelWidth);
    // Only sides that have a border take up room: a clearance of 3 adds 6 across when both left
    // and right are set, and 3 when only one is.
    const int across = (FBorderSides.Contains(sdLeft) ? extra : 0) + (FBorderSides.Contains(sdRight) ? extra : 0);
    const int down = (FBorderSides.Contains(sdTop) ? extra : 0) + (FBorderSides.Contains(sdBottom) ? extra : 0);
    // The bare text is turned before shadow, borders and margins are added, because those stay
    // upright.
    if (FRotation == roFlat && FAngle != 0) {
        TSize turned = RotatedTextBounds(w, h, FAngle);
        w = turned.cx;
        h = turned.cy;
    }
    // The shadow copy lies ShadowDepth to the right of and below the text,
    // however the text is turned: room for all of it, so that none is cut.
    if (FRotation != roCurve && FTextStyle == tsShadow) {
        w += FShadowDepth;
        h += FShadowDepth;
    }
    // A text of 50 by 13 with a clearance of 3 on all sides, a margin of 2 and no shadow gives 50
    // + 6 + 4 = 60 by 13 + 6 + 4 = 23.
    return {w + across + 2 * FTextMargin, h + down + 2 * FTextMargin};
}

void TFcLabel::ApplySize()
{
    // An empty caption keeps the present size, so clearing the text does not collapse the label.
    if (!AutoSize() || IsLoading() || Caption().empty())
        return;
    TSize s = MeasuredSize();
    // Right-justified text keeps its right edge: a label at 10, 100 wide, that needs only 60 moves
    // to 50, and its edge stays at 110. Otherwise the left edge stays.
    int left = Alignment() == taRightJustify ? Left() + Width() - s.cx : Left();
    SetBounds(left, Top(), s.cx, s.cy);
}

void TFcLabel::DrawPlain(TCanvas &c, const TCaptionStyle &style)
{
    TRect r = InteriorRect();
    const UINT flags = PlainFlags() | (UseRightToLeftReading() ? DT_RTLREADING : 0);
    if (FLayout != tlTop) {
        TRect measure = r;
        c.DrawText(Caption(), measure, flags | DT_CALCRECT);
        // The text is measured on a copy of the rectangle and then moved down. In a label 40 high
        // without border width, text ending at 16 leaves 24: centred it moves by 12, at the bottom
        // by 24.
        int room = Height() - FBorderWidth - measure.Bottom;
        r = OffsetRect(r, 0, FLayout == tlCenter ? room / 2 : room);
    }
    // The shadow falls to the right and below, so text set against either of those edges steps
    // back by the depth to leave it room.
    if (FTextStyle == tsShadow) {
        if (Alignment() == taRightJustify)
            r = OffsetRect(r, -FShadowDepth, 0);
        if (FLayout == tlBottom)
            r = OffsetRect(r, 0, -FShadowDepth);
    }
    for (const TCaptionPass &pass : CaptionPasses(r, style)) {
        c.Font().SetColor(pass.Color);
        TRect pr = pass.R;
        c.DrawText(Caption(), pr, flags);
    }
}

// TextOut does not interpret accelerator marks, so they are removed beforehand. Measuring and
// drawing both take the string from here.
std::string TFcLabel::FlatText() const { return ShowAccelChar() ? StripAccelerators(Caption()) : Caption(); }

void TFcLabel::DrawFlat(TCanvas &c, const TCaptionStyle &style)
{
    HFONT font = MakeAngledFont(Font(), FAngle);
    HGDIOBJ old = SelectObject(c.Handle(), font);
    const std::string text = FlatText();
    SIZE size{};
    GetTextExtentPoint32A(c.Handle(), text.data(), static_cast<int>(text.size()), &size);
    TEXTMETRICA tm{};
    GetTextMetricsA(c.Handle(), &tm);
    SIZE pp{};
    GetTextExtentPoint32A(c.Handle(), "Pp", 2, &pp);
    // These measurements need the angled font selected in the canvas, as it is since the start of
    // the method; GDI gives the extent along the line, as if it were not turned.
    const TLineMetrics line{size.cx, tm.tmAscent, tm.tmDescent};
    const TLinePlace place = Alignment() == taRightJustify ? lpEnd : Alignment() == taCenter ? lpCentre : lpStart;
    // The shadow copy keeps its room at the right and the bottom.
    const int shadow = FTextStyle == tsShadow ? FShadowDepth : 0;
    TRect area = InteriorRect();
    area.Right -= shadow;
    area.Bottom -= shadow;
    // The centre leaves out the shadow's strip too: with a width of 100 and a depth of 4 the text
    // is centred on 48.
    const TPoint origin = TurnedLineOrigin(area, (Width() - shadow) / 2.0, (Height() - shadow) / 2.0, FAngle, place,
                                           line, pp.cy / 4.0);
    SetBkMode(c.Handle(), TRANSPARENT);
    UINT oldAlign = SetTextAlign(c.Handle(), TA_BASELINE | TA_LEFT);
    // Only the corner counts, as TextOut needs just a point: the start of the baseline, matching
    // the alignment set above. The rectangle lets CaptionPasses shift it for each pass.
    TRect at = Bounds(origin.X, origin.Y, 0, 0);
    for (const TCaptionPass &pass : CaptionPasses(at, style)) {
        SetTextColor(c.Handle(), static_cast<COLORREF>(ColorToRGB(pass.Color)));
        TextOutA(c.Handle(), pass.R.Left, pass.R.Top, text.data(), static_cast<int>(text.size()));
    }
    SetTextAlign(c.Handle(), oldAlign);
    // The old font goes back in first, since a font must not be deleted while it is selected.
    SelectObject(c.Handle(), old);
    DeleteObject(font);
}

void TFcLabel::DrawCurved(TCanvas &c, const TCaptionStyle &style)
{
    const TCurveFrame f = CurveFrame(FCenterPoint, Width(), Height(), FBorderWidth);
    if (f.RadiusX <= 0 || f.RadiusY <= 0)
        return; // no ellipse to set the text on
    const std::string text = StripAccelerators(Caption());
    const int h = c.TextHeight("Yy");
    // The sine and cosine below need radians. Angle 0 starts at the top of the ellipse, and a
    // positive angle starts to the left of it.
    double a = FAngle * std::numbers::pi / 180;
    SetBkMode(c.Handle(), TRANSPARENT);
    UINT oldAlign = SetTextAlign(c.Handle(), TA_BASELINE | TA_CENTER);
    for (char ch : text) {
        // Each character has its own turn and so its own font, which is deleted at the end of the
        // round so that handles do not pile up with long captions.
        HFONT font = MakeTurnedFont(Font(), CurveCharTurn(a));
        HGDIOBJ old = SelectObject(c.Handle(), font);
        // The text height is taken off the radii to keep the characters inside the ellipse. With
        // the centre at 100, 100, both radii 80 and a height of 16, angle 0 gives 100, 36 and
        // minus 90 degrees gives 164, 100, so a falling angle runs clockwise.
        TRect at = Bounds(f.Centre.X - static_cast<int>(std::lround(std::sin(a) * (f.RadiusX - h))),
                          f.Centre.Y - static_cast<int>(std::lround(std::cos(a) * (f.RadiusY - h))), 0, 0);
        for (const TCaptionPass &pass : CaptionPasses(at, style)) {
            SetTextColor(c.Handle(), static_cast<COLORREF>(ColorToRGB(pass.Color)));
            TextOutA(c.Handle(), pass.R.Left, pass.R.Top, &ch, 1);
        }
        SelectObject(c.Handle(), old);
        DeleteObject(font);
        // The step is based on the width of "w" whatever the character, so spacing is even. It is
        // measured after the label's upright font has been selected again.
        a -= CurveAngleStep(c.TextWidth("w"), f.RadiusX);
    }
    SetTextAlign(c.Handle(), oldAlign);
}

void TFcLabel::Paint()
{
    TCanvas &c = Canvas();
    TInnerOuterBorders b = BordersOf(*this);
    b.FillColor = Color();
    // A label without a parent uses its own colour in place of the parent's.
    b.ParentColor = Parent() ? Parent()->Color() : Color();
    b.Transparent = Transparent();
    TRect r = DrawInnerOuterBorders(c, Bounds(0, 0, Width(), Height()), b);
    if (!Transparent()) {
        c.Brush().SetStyle(bsSolid);
        c.Brush().SetColor(Color());
        c.FillRect(r);
    }
    c.Font().Assign(Font());
    // A clear brush keeps the text from painting boxes over the background; the solid style is
    // restored at the end for later users of the canvas.
    c.Brush().SetStyle(bsClear);
    TCaptionStyle style;
    style.Enabled = Enabled();
    style.Style = FTextStyle;
    style.LightTextStyle = FLightTextStyle;
    style.ShadowDepth = FShadowDepth;
    style.Highlight = FHighlightColor;
    style.Shadow = FShadowColor;
    // The blink colour applies to this paint alone. The Font is not touched, so there is nothing
    // to restore when blinking stops.
    style.Font = FBlinking && FBlinkOn ? FBlinkColor : Font().Color();
    // Flat text at angle 0 goes to DrawPlain, which unlike DrawFlat can wrap, condense and follow
    // Layout.
    if (FRotation == roCurve)
        DrawCurved(c, style);
    else if (FRotation == roFlat && FAngle != 0)
        DrawFlat(c, style);
    else
        DrawPlain(c, style);
    c.Brush().SetStyle(bsSolid);
}

void TFcLabel::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case CM_FCBLINKQUERY:
        m.Result = FBlinking ? 1 : 0;
        return;
    case CM_FCBLINKSTATE:
        if (FBlinking)
            Blink(m.WParam != 0);
        return;
    case CM_FONTCHANGED:
        // The inherited handling sizes the label again.
        TLabel::WndProc(m);
        // A newly chosen font that cannot be turned is kept and the angle given up: SetAngle(0)
        // does not replace the font, as a nonzero angle would.
        if (FAngle != 0 && !IsTrueTypeFont(Font()))
            SetAngle(0);
        return;
    case CM_MOUSEENTER:
        TLabel::WndProc(m);
        if (IsDesigning())
            return;
        // The active flag keeps a second enter message from saving the fly-by colour as the
        // original one.
        if (FFlyByEnabled && !FFlyByActive) {
            FFlyBySaved = Font().Color();
            FFlyByActive = true;
            Font().SetColor(FFlyByColor);
        }
        // The event comes last, after the colour is settled, and no member is used once the
        // handler has run.
        Fire(OnMouseEnter, this);
        return;
    case CM_MOUSELEAVE:
        TLabel::WndProc(m);
        if (IsDesigning())
            return;
        if (FFlyByEnabled && FFlyByActive) {
            FFlyByActive = false;
            Font().SetColor(FFlyBySaved);
        }
        Fire(OnMouseLeave, this);
        return;
    }
    TLabel::WndProc(m);
}

HCURSOR RegisterHandCursor()
{
    const bool oldSystem = IsWindowsVersion(0) || IsWindowsVersion(1);
    HCURSOR hand = oldSystem ? LoadCursorA(GetModuleHandleA(nullptr), "FCCOMMON_HANDCURSOR")
                             : LoadCursorA(nullptr, IDC_HAND);
    Screen.SetCursors(crFcHandPoint, hand);
    return hand;
}

TFcURLLabel::TFcURLLabel(TComponent *AOwner) : TFcLabel(AOwner)
{
    // The cursor has to be registered before the next statement selects it by number. Each link
    // label constructed registers it again under the same number.
    RegisterHandCursor();
    SetCursor(crFcHandPoint);
    SetTextStyle(tsNormal);
    Font().SetColor(clHighlight);
    Font().SetStyle(TFontStyles{fsUnderline});
}

void TFcURLLabel::UpdateFontColor() { Font().SetColor(FVisited ? FVisitedColor : FUnvisitedColor); }

void TFcURLLabel::ColorsChanged()
{
    // The colour is chosen afresh from Visited on each of these changes, so it replaces any colour
    // set directly on the Font.
    UpdateFontColor();
    Invalidate();
}

FC_PROPERTY_SETTER(TFcURLLabel, Visited, bool, FVisited, ColorsChanged)
FC_PROPERTY_SETTER(TFcURLLabel, UnvisitedColor, TColor, FUnvisitedColor, ColorsChanged)
FC_PROPERTY_SETTER(TFcURLLabel, VisitedColor, TColor, FVisitedColor, ColorsChanged)


void TFcURLLabel::Click()
{
    // The click handler may destroy the label; in that case nothing below may touch its members.
    if (!Survives(this, [this] { TFcLabel::Click(); }))
        return;
    // With no URL the caption itself is the target, and if that is blank too the click opens
    // nothing.
    std::string target = Trim(FURL.empty() ? Caption() : FURL);
    if (target.empty())
        return;
    // Through the shell seam: no record to size and no process handle to leak.
    std::intptr_t code = Platform().Shell().Execute(NoWindow, "open", target, "", "", swShowNormal);
    // The link turns to its visited state only when the shell reports success, so a failed open
    // leaves its colour alone.
    if (ShellSucceeded(code)) {
        SetVisited(true);
        return;
    }
    std::string upper = target;
    for (char &ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // The length test comes first, since subtracting 4 from a shorter size would wrap round. For
    // "index.htm", 9 characters, the comparison starts at 5, and upper case makes "Index.Htm"
    // match too.
    if (upper.size() >= 4 && upper.compare(upper.size() - 4, 4, ".HTM") == 0)
        Platform().Shell().Execute(NoWindow, "open", "RunDLL32.exe", "Shell32.dll,OpenAs_RunDLL *.htm", "",
                                   swShowNormal);
}

} // namespace corvale
