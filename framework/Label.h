#pragma once
// TLabel: a plain text label without a window of its own. It can wrap its
// words, size itself to its text, and pass the focus to its FocusControl when
// the user presses its access key ("&Name" answers Alt+N).
#include "framework/GraphicControl.h"

#include <string_view>

namespace corvale {

class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent *AOwner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    // Paints the parent's background through the label instead of its colour.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // "&" marks the access key; off, the text shows every "&" as it is.
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);
    TWinControl *FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl *value);

    // The size the text takes in the label's font: wrapped at the current
    // width when WordWrap is on.
    TSize TextSize() const { return TextSizeFor(Caption(), FWidth); }
    // The size Text would take in the label, wrapped at Width when WordWrap
    // is on; the label itself is left as it is.
    TSize TextSizeFor(const std::string &Text, int Width) const;
    // Applies AutoSize now (it also follows every change of text and font,
    // of AutoSize, WordWrap and ShowAccelChar, and the end of loading). A
    // label that draws more than its text sizes itself here.
    virtual void AdjustBounds();

protected:
    void WndProc(TMessage &message) override;
    void Paint() override;
    // The background and Text as the label draws its caption.
    void PaintText(std::string_view text);
    void Notification(TComponent *component, TOperation operation) override;
    void Loaded() override;

private:
    UINT DrawTextFlags() const;

    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    bool FWordWrap = false;
    bool FTransparent = false;
    bool FShowAccelChar = true;
    TWinControl *FFocusControl = nullptr;
};

} // namespace corvale
