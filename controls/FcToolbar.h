#pragma once
// TFcToolbar: lays out the controls it holds (tool buttons, spacers, combo
// boxes, labels) in rows, or columns when vertical, in the order of its own
// control list, wrapping when a row is full and resizing itself to its rows.
// It tells its tool buttons about shared caption, layout and size settings.
#include "controls/FcToolButton.h"
#include "controls/logic/ToolbarLayout.h"
#include "controls/FcAutoStylePanel.h"

#include <memory>
#include <string>
#include <vector>

namespace corvale {

class TBitmap;

// Captions of a customisation dialog; kept for layouts that set them.
struct TFcCustomizeCaptions {
    std::string Title = "Customize Toolbar";
    std::string Hint = "Uncheck to hide control";
    std::string Close = "Close";
    std::string MoveUp = "Move Up";
    std::string MoveDown = "Move Down";
    std::string TextOptions = "Text Options";
    std::string NoTextLabels = "No text labels";
    std::string ShowTextLabels = "Show text labels";
    std::string SelectiveTextOnRight = "Selective text on right";
};

// One entry of a tool bar's ordered list: the control (not owned) and its name.
struct TFcToolbarControl {
    TControl *Control = nullptr;
    std::string Name;
};

// A tool bar's ordered list of the controls it lays out. While the bar's
// layout loads it also holds the names read from it, in stored order.
class TFcToolbarControlList {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    const TFcToolbarControl &Items(int index) const { return FItems.at(static_cast<std::size_t>(index)); }
    int IndexOf(const TControl *control) const;
    // Names compare without regard to case.
    int IndexOfName(const std::string &name) const;
    // Appends a control unless it is listed; false when it was.
    bool Add(TControl *control);
    // Removes a control's entry; false when it had none.
    bool Remove(const TControl *control);
    void Delete(int index);
    void Move(int from, int to);
    void Clear() { FItems.clear(); }
    std::vector<std::string> &LoadingNames() { return FLoadingNames; }

private:
    std::vector<TFcToolbarControl> FItems;
    std::vector<std::string> FLoadingNames;
};

class TFcToolbar : public TFcAutoStylePanel, public IFcToolbarSettings {
public:
    explicit TFcToolbar(TComponent *AOwner);
    ~TFcToolbar() override;

    bool AutoResize() const { return FAutoResize; }
    // Always False inside a parent whose window class is "TPageScroller" or
    // "TToolbar": those size their contents themselves.
    void SetAutoResize(bool value);
    void SetParent(TWinControl *parent) override;
    TBitmap &Background() { return *FBackground; }
    void BackgroundChanged() { Invalidate(); }
    TCustomImageList *Images() const override { return FImages; }
    void SetImages(TCustomImageList *value);
    TOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TOrientation value);
    int RowHeight() const { return FRowHeight; }
    void SetRowHeight(int value);
    bool ShowDivider() const { return FShowDivider; }
    void SetShowDivider(bool value);
    bool ShowButtonCaptions() const override { return FShowButtonCaptions; }
    void SetShowButtonCaptions(bool value);
    TButtonLayout ButtonLayout() const override { return FButtonLayout; }
    void SetButtonLayout(TButtonLayout value);
    int ButtonWidth() const override { return FButtonWidth; }
    void SetButtonWidth(int value);
    int ButtonHeight() const override { return FButtonHeight; }
    void SetButtonHeight(int value);
    TFcToolbarTextOptions TextOptions() const { return FTextOptions; }
    void SetTextOptions(TFcToolbarTextOptions value);
    bool WrapControls() const { return FWrapControls; }
    void SetWrapControls(bool value);
    int Margin() const { return FMargin; }
    void SetMargin(int value);
    int TopMargin() const { return FTopMargin; }
    void SetTopMargin(int value);
    virtual int GetRowHeight() const { return FRowHeight; }

    // Applies the auto style, aligns, then resets the bar's depth to 32.
    void SetAlign(TAlign value) override;

    // The ordered list of controls the bar lays out.
    const TFcToolbarControlList &ToolbarControls() const { return FToolbarControls; }
    // Stores the list as "ToolbarControls", the names in list order (only
    // when it has entries); a layout read back restores the order at Loaded.
    void DefineProperties(TFiler &filer) override;
    // Moves a listed control to a place in the list and lays out again.
    void MoveToolbarControl(TControl *control, int index);
    void SetButtonSize(int width, int height, bool captions);
    void PositionControls();
    virtual void ApplyAutoStyle(TAlign align);

    TFcCustomizeCaptions &CustomizeCaptions() { return FCustomizeCaptions; }

    TNotifyEvent OnVisibleChanged;

    // How many times the bar posted a size notice to its parent (a loop shows here).
    int SizeNotices() const { return FSizeNotices; }

protected:
    void WndProc(TMessage &message) override;
    void AlignControls(TControl *control, TRect &rect) override;
    void Notification(TComponent *component, TOperation operation) override;
    void Paint() override;
    void DrawPanelCaption(TRect rect) override {}
    void Loaded() override;
    void Resize() override;

private:
    void Append(TControl *control);
    void RestoreStoredOrder();
    bool CheckAutoResize(bool value) const;
    TBarEdge Edge() const;
    void ApplyPreset(TFcToolbarTextOptions options);
    void MarkCustom();

    bool FAutoResize = true;
    std::unique_ptr<TBitmap> FBackground;
    TCustomImageList *FImages = nullptr;
    TChangeLink FImagesChangeLink;
    TOrientation FOrientation = orHorizontal;
    int FRowHeight = 25;
    bool FShowDivider = true;
    bool FShowButtonCaptions = false;
    TButtonLayout FButtonLayout = blGlyphLeft;
    int FButtonWidth = 25, FButtonHeight = 25;
    TFcToolbarTextOptions FTextOptions = ttoNoTextLabels;
    bool FSettingTextOptions = false;
    bool FWrapControls = true;
    int FMargin = 4;
    int FTopMargin = 2;
    TFcToolbarControlList FToolbarControls;
    TFcCustomizeCaptions FCustomizeCaptions;
    bool FPositioning = false;
    int FSizeNotices = 0;
};

} // namespace corvale
