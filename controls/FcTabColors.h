#pragma once
// The colour sets of a tab control: its tabs' background colours and its
// captions' colours. A write that changes a value repaints the owner.
#include "controls/logic/TabPainting.h"

#include <functional>

namespace corvale {

// A colour field that repaints its owner when a write changes it.
class TFcOwnedColors {
public:
    explicit TFcOwnedColors(std::function<void()> changed) : changed_(std::move(changed)) {}
    virtual ~TFcOwnedColors() = default;

protected:
    void Set(TColor &field, TColor value)
    {
        if (field == value)
            return;
        field = value;
        if (changed_)
            changed_();
    }

private:
    std::function<void()> changed_;
};

class TFcTabColors : public TFcOwnedColors {
public:
    using TFcOwnedColors::TFcOwnedColors;
    TColor HighlightBar() const { return FHighlightBar; }
    virtual void SetHighlightBar(TColor value) { Set(FHighlightBar, value); }
    TColor Shadow() const { return FShadow; }
    virtual void SetShadow(TColor value) { Set(FShadow, value); }
    TColor Unselected() const { return FUnselected; }
    virtual void SetUnselected(TColor value) { Set(FUnselected, value); }
    // Copies the colours (one repaint at most per colour that differs).
    void Assign(const TFcTabColors &source)
    {
        SetHighlightBar(source.FHighlightBar);
        SetShadow(source.FShadow);
        SetUnselected(source.FUnselected);
    }

private:
    TColor FHighlightBar = clHighlight;
    TColor FShadow = clBtnFace;
    TColor FUnselected = clWindow;
};

class TFcTextColors : public TFcOwnedColors {
public:
    using TFcOwnedColors::TFcOwnedColors;
    TColor DisabledHighlight() const { return FColors.DisabledHighlight; }
    virtual void SetDisabledHighlight(TColor value) { Set(FColors.DisabledHighlight, value); }
    TColor DisabledShadow() const { return FColors.DisabledShadow; }
    virtual void SetDisabledShadow(TColor value) { Set(FColors.DisabledShadow, value); }
    TColor Selected() const { return FColors.Selected; }
    virtual void SetSelected(TColor value) { Set(FColors.Selected, value); }
    TColor Unselected() const { return FColors.Unselected; }
    virtual void SetUnselected(TColor value) { Set(FColors.Unselected, value); }
    const TTabTextColors &Colors() const { return FColors; }
    void Assign(const TFcTextColors &source)
    {
        SetDisabledHighlight(source.FColors.DisabledHighlight);
        SetDisabledShadow(source.FColors.DisabledShadow);
        SetSelected(source.FColors.Selected);
        SetUnselected(source.FColors.Unselected);
    }

private:
    TTabTextColors FColors;
};

} // namespace corvale
