#pragma once
// TFcMenuButton: a bit button that drops a pop-up menu below itself when
// pressed (mouse, Enter, Space or F4) and draws a small arrow at its right.
#include "controls/FcBitBtn.h"
#include "framework/Menu.h"

#include <cstdint>

namespace corvale {

class TFcMenuButton : public TFcBitBtn {
public:
    explicit TFcMenuButton(TComponent *AOwner);
    ~TFcMenuButton() override;

    TPopupMenu *DropDownMenu() const { return FDropDownMenu; }
    void SetDropDownMenu(TPopupMenu *value);
    bool ShowArrow() const { return FShowArrow; }
    virtual void SetShowArrow(bool value);
    bool JustDropped() const { return FJustDropped; }
    // Fired before the menu drops, with the menu as Sender.
    TNotifyEvent OnDropDown;

    // Drops the menu (when there is one); false when a handler freed the button.
    virtual bool DropDown();
    void Click() override;
    TRect GetContentRect() override;
    TRect GetGlyphRect() override;

protected:
    void Notification(TComponent *component, TOperation operation) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(WORD &key, TShiftState shift) override;
    void Paint() override;
    virtual bool DoDropDown();

private:
    int GetMenuWidth() const;

    TPopupMenu *FDropDownMenu = nullptr;
    std::uint32_t FLastDropTime = 0;
    bool FJustDropped = false;
    bool FShowArrow = true;
};

} // namespace corvale
