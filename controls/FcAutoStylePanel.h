#pragma once
// TFcAutoStylePanel: the base of the tool bar and the status bar. Both let an
// automatic style choose their borders until a border is set by hand, which
// turns the style off; keeping that rule in one place keeps the bars alike.
#include "controls/FcPanel.h"

namespace corvale {

class TFcAutoStylePanel : public TFcCustomPanel {
public:
    using TFcCustomPanel::TFcCustomPanel;

    bool AutoStyle() const { return FAutoStyle; }
    void SetAutoStyle(bool value) { FAutoStyle = value; }
    // Setting a border by hand turns AutoStyle off.
    void SetBorderOuter(TFrameStyleEx value) override;
    void SetBorderInner(TFrameStyleEx value) override;
    void SetBorderSides(TSides value) override;

protected:
    // Set borders on the style's behalf; AutoStyle keeps its value.
    void SetStyleBorders(TFrameStyleEx inner, TFrameStyleEx outer, TSides sides);
    void SetStyleBorderOuter(TFrameStyleEx outer);

private:
    bool FAutoStyle = true;
    bool FApplyingStyle = false;
};

} // namespace corvale
