#pragma once
// TFcColorComboBox: a framed combo box whose items are colours (an optional
// Default entry, the sixteen standard colours, optionally the twenty-five
// system colours and an optional Custom entry that opens the colour dialog
// through the platform seam), each drawn as a swatch with its name. The rules
// are controls/logic/ColorComboItems.h.
#include "controls/FcComboBox.h"
#include "controls/logic/ColorComboItems.h"
#include "platform/ColorDialog.h"

#include <cstdint>

namespace corvale {

class TFcColorComboBox : public TFcCustomComboBox, private IColorNamesOwner {
public:
    explicit TFcColorComboBox(TComponent *AOwner);
    ~TFcColorComboBox() override;

    // The selected entry's colour, or DefaultColor when none is selected.
    TColor SelectedColor() const;
    // Selects the first entry holding the colour, else makes it the custom
    // colour and selects the last entry; fires OnChange.
    virtual void SetSelectedColor(TColor value);
    TColor GetItemColor(int index) const;

    TColor DefaultColor() const { return FDefaultColor; }
    virtual void SetDefaultColor(TColor value);
    TColor CustomColor() const { return FCustomColor; }
    virtual void SetCustomColor(TColor value);
    TFcColorNames &ColorNames() { return FColorNames; }
    virtual void SetColorNames(const TFcColorNames &value) { FColorNames.Assign(value); }
    // The colour dialog's custom colours, "ColorA=RRGGBB" lines in the
    // dialog's order (six hexadecimal digits, blue first as TColor keeps them).
    const TStrings &CustomColors() const { return FCustomColors; }
    virtual void SetCustomColors(const TStrings &value);
    std::uint32_t ColorDlgOptions() const { return FColorDlgOptions; }
    void SetColorDlgOptions(std::uint32_t value) { FColorDlgOptions = value; }
    bool ShowSysColors() const { return FShape.ShowSystem; }
    virtual void SetShowSysColors(bool value);
    bool ShowDefaultColor() const { return FShape.ShowDefault; }
    virtual void SetShowDefaultColor(bool value);
    bool ShowCustomColor() const { return FShape.ShowCustom; }
    virtual void SetShowCustomColor(bool value);
    bool ShowColorNames() const { return FShowColorNames; }
    virtual void SetShowColorNames(bool value);
    // A registry or settings component, kept (with a free notification) and not used.
    TComponent *RegIniFile() const { return FRegIniFile; }
    virtual void SetRegIniFile(TComponent *value);

protected:
    void Loaded() override;
    void Notification(TComponent *component, TOperation operation) override;
    void WndProc(TMessage &message) override;
    void ComboCommand(TMessage &message) override;
    void CloseUp() override;
    void DrawItemState(int index, TRect rect, TOwnerDrawState state) override;
    void DrawItem(int index, TRect rect, TOwnerDrawState state) override;
    virtual void NormalizeCustomColors();
    virtual void InitColorNames();

private:
    void RenameColorItem(int index, const std::string &name) override;
    // The items again from the shape, the names and the colours, keeping the selection.
    void RebuildList();
    void SetItemColor(int index, TColor color);
    void ChooseCustomColor();

    bool FSelectionCancelled = false;
    TColor FDefaultColor = 0;
    TColor FCustomColor = 0;
    TFcColorNames FColorNames;
    TColorListShape FShape;
    bool FShowColorNames = true;
    std::uint32_t FColorDlgOptions = cdFullOpen;
    TStringList FCustomColors;
    TComponent *FRegIniFile = nullptr;
};

} // namespace corvale
