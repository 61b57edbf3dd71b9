#pragma once
// TFcLabel: the label with the library's border model, 3-D text styles,
// rotated and curved text, blinking, a fly-by colour and condensed captions.
// TFcURLLabel: a label that opens its link (or its caption) through the shell
// when clicked and changes colour once visited.
#include "controls/logic/CaptionLayout.h"
#include "controls/FcBlinkingControlsList.h"
#include "controls/FcFrameController.h"
#include "controls/logic/FrameStyles.h"
#include "controls/logic/LabelLogic.h"
#include "framework/Label.h"

namespace corvale {

enum TFcCondenseCaption { ccNone, ccAtEnd, ccWithinPath };
enum TTextLayout { tlTop, tlCenter, tlBottom };

class TFcLabel : public TLabel, public IFcFrameSettingsNotification {
public:
    explicit TFcLabel(TComponent *AOwner);
    ~TFcLabel() override;

    int Angle() const { return FAngle; }
    virtual void SetAngle(int value);
    TRotation Rotation() const { return FRotation; }
    virtual void SetRotation(TRotation value);
    TCenterPoint CenterPoint() const { return FCenterPoint; }
    virtual void SetCenterPoint(TCenterPoint value);
    TTextStyle TextStyle() const { return FTextStyle; }
    virtual void SetTextStyle(TTextStyle value);
    bool LightTextStyle() const { return FLightTextStyle; }
    virtual void SetLightTextStyle(bool value);
    TColor HighlightColor() const { return FHighlightColor; }
    virtual void SetHighlightColor(TColor value);
    TColor ShadowColor() const { return FShadowColor; }
    virtual void SetShadowColor(TColor value);
    int ShadowDepth() const { return FShadowDepth; }
    virtual void SetShadowDepth(int value);
    int TextMargin() const { return FTextMargin; }
    virtual void SetTextMargin(int value);
    bool Blinking() const { return FBlinking; }
    virtual void SetBlinking(bool value);
    TColor BlinkColor() const { return FBlinkColor; }
    virtual void SetBlinkColor(TColor value);
    // The intervals shared by every blinking control.
    unsigned BlinkIntervalOff() const { return TFcBlinkingControlsList::SharedIntervalOff(); }
    void SetBlinkIntervalOff(unsigned value) { TFcBlinkingControlsList::SetSharedIntervalOff(value); }
    unsigned BlinkIntervalOn() const { return TFcBlinkingControlsList::SharedIntervalOn(); }
    void SetBlinkIntervalOn(unsigned value) { TFcBlinkingControlsList::SetSharedIntervalOn(value); }
    bool FlyByEnabled() const { return FFlyByEnabled; }
    virtual void SetFlyByEnabled(bool value);
    TColor FlyByColor() const { return FFlyByColor; }
    virtual void SetFlyByColor(TColor value);
    TFcCondenseCaption CondenseCaption() const { return FCondenseCaption; }
    virtual void SetCondenseCaption(TFcCondenseCaption value);
    TTextLayout Layout() const { return FLayout; }
    virtual void SetLayout(TTextLayout value);
    TFrameStyleEx BorderOuter() const { return FBorderOuter; }
    virtual void SetBorderOuter(TFrameStyleEx value);
    TFrameStyleEx BorderInner() const { return FBorderInner; }
    virtual void SetBorderInner(TFrameStyleEx value);
    TSides BorderSides() const { return FBorderSides; }
    virtual void SetBorderSides(TSides value);
    int BorderWidth() const { return FBorderWidth; }
    virtual void SetBorderWidth(int value);
    int BevelWidth() const { return FBevelWidth; }
    virtual void SetBevelWidth(int value);
    TColor BorderColor() const { return FBorderColor; }
    virtual void SetBorderColor(TColor value);
    TColor BorderHighlight() const { return FBorderHighlight; }
    virtual void SetBorderHighlight(TColor value);
    TColor BorderShadow() const { return FBorderShadow; }
    virtual void SetBorderShadow(TColor value);
    TColor FlatColor() const { return FFlatColor; }
    virtual void SetFlatColor(TColor value);
    int FlatColorAdjustment() const { return FFlatColorAdjustment; }
    virtual void SetFlatColorAdjustment(int value);
    // While its frame is visible, a frame controller gives the label its
    // border, flat and fill colours.
    TFcFrameController *FrameController() const { return FFrameController.Get(); }
    virtual void SetFrameController(TFcFrameController *value) { FFrameController.Set(value); }
    void UpdateFrameSettings() override;

    // The rectangle the text is drawn in.
    virtual TRect InteriorRect() const;
    // The size the label takes for its text, frames, shadow and rotation.
    TSize MeasuredSize();
    // AutoSize by MeasuredSize; a right-aligned label keeps its right edge.
    void AdjustBounds() override;
    // Stored layouts: the obsolete "FrameSides" is read and dropped.
    virtual void DefineProperties(TFiler &filer);

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    void WndProc(TMessage &message) override;
    void Paint() override;
    void Loaded() override;
    void Notification(TComponent *component, TOperation operation) override;
    virtual void Blink(bool on);

private:
    template <class TBordered>
    friend bool TakeControllerFrame(TBordered &, const TFcFrameController *);

    void EnsureTrueType();
    void ApplySize();
    void DrawPlain(TCanvas &c, const TCaptionStyle &style);
    void DrawFlat(TCanvas &c, const TCaptionStyle &style);
    void DrawCurved(TCanvas &c, const TCaptionStyle &style);
    UINT PlainFlags() const;
    // The one line of turned text.
    std::string FlatText() const;

    int FAngle = 0;
    TRotation FRotation = roNone;
    TCenterPoint FCenterPoint = cpCenter;
    TTextStyle FTextStyle = tsNormal;
    bool FLightTextStyle = false;
    TColor FHighlightColor = clBtnHighlight;
    TColor FShadowColor = clBtnShadow;
    int FShadowDepth = 2;
    int FTextMargin = 0;
    bool FBlinking = false;
    bool FBlinkOn = false;
    TColor FBlinkColor = clHighlight;
    bool FFlyByEnabled = false;
    bool FFlyByActive = false;
    TColor FFlyBySaved = clWindowText;
    TColor FFlyByColor = clHighlight;
    TFcCondenseCaption FCondenseCaption = ccNone;
    TTextLayout FLayout = tlTop;
    TFrameStyleEx FBorderOuter = fsNone;
    TFrameStyleEx FBorderInner = fsNone;
    TSides FBorderSides = AllSides();
    int FBorderWidth = 0;
    int FBevelWidth = 1;
    TColor FBorderColor = clBtnFace;
    TColor FBorderHighlight = clBtnHighlight;
    TColor FBorderShadow = clBtnShadow;
    TColor FFlatColor = clBtnShadow;
    int FFlatColorAdjustment = 30;
    TFcFrameControllerLink FFrameController{this};
};

// The link label's hand, in the screen's cursor table: the program's own
// "FCCOMMON_HANDCURSOR" on systems that have no hand of their own (Windows 95
// and NT 4 or older), else the system's.
constexpr TCursor crFcHandPoint = 26000;
HCURSOR RegisterHandCursor();

class TFcURLLabel : public TFcLabel {
public:
    explicit TFcURLLabel(TComponent *AOwner);

    const std::string &URL() const { return FURL; }
    void SetURL(const std::string &value) { FURL = value; }
    bool Visited() const { return FVisited; }
    virtual void SetVisited(bool value);
    TColor UnvisitedColor() const { return FUnvisitedColor; }
    virtual void SetUnvisitedColor(TColor value);
    TColor VisitedColor() const { return FVisitedColor; }
    virtual void SetVisitedColor(TColor value);
    // Opens the link through the shell; visited on success.
    void Click() override;

protected:
    virtual void UpdateFontColor();

private:
    void ColorsChanged();
    std::string FURL;
    bool FVisited = false;
    TColor FUnvisitedColor = clHighlight;
    TColor FVisitedColor = 0x800080;
};

} // namespace corvale
