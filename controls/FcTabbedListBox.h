#pragma once
// TFcCustomTabbedListBox: the framed list box whose items hold Tab-separated
// columns, with stops given by hand or computed from the widest cell of each
// column, and single cells to read and write. The rules are in
// controls/logic/ListBoxTabs.h.
#include "controls/FcListBox.h"
#include "controls/logic/ListBoxTabs.h"

#include <vector>

namespace corvale {

enum TFcTabStopsMode { tsmManual, tsmAutomatic };

class TFcCustomTabbedListBox : public TFcCustomListBox {
public:
    explicit TFcCustomTabbedListBox(TComponent *AOwner);

    TFcTabStopList &TabStops() { return FTabStops; }
    // Copies the stops and applies them.
    virtual void SetTabStops(const TFcIntegerList &value);
    TFcTabStopsMode TabStopsMode() const { return FTabStopsMode; }
    virtual void SetTabStopsMode(TFcTabStopsMode value);
    // The pixel width of one stop unit: the font's average character width.
    int TabUnit() const { return FTabUnit; }
    // The stops in dialog units, as the window takes them.
    virtual std::vector<int> GetTabStops() const { return DialogTabStops(FTabStops); }
    void ApplyTabStops();
    virtual void ComputeTabStops();
    // Stops from the widths of a header's sections, left to right.
    virtual void UpdateFromHeader(const std::vector<int> &sectionWidths);

    // The text of cell col of item row; EListError outside the items or the item's cells.
    virtual std::string Cells(int col, int row);
    virtual void SetCells(int col, int row, const std::string &value);

    void UpdateHorzExtent() override;
    // Stored layouts: TabStops, only when it holds stops.
    void DefineProperties(TFiler &filer);

protected:
    // Space before the first column's text (the check list's glyph).
    virtual int FirstColumnExtra() { return 0; }
    void CreateParams(TCreateParams &params) override;
    void CreateWnd() override;
    void Loaded() override;
    void WndProc(TMessage &message) override;
    void AfterGroupFontChanged() override;
    // Headings in GroupFont's colour on GroupColor, whatever the visual style.
    void GroupColors(TColor &text, TColor &band) override;
    void DrawItemText(int index, TRect rect, TOwnerDrawState state) override;
    void WriteLeftAligned(int x, int y, const std::string &text) override;
    std::vector<int> PixelStops() const { return PixelTabStops(FTabStops, FTabUnit); }

private:
    bool AutomaticNow();

    TFcTabStopList FTabStops;
    TFcTabStopsMode FTabStopsMode = tsmManual;
    int FTabUnit = 6;
};

class TFcTabbedListBox : public TFcCustomTabbedListBox {
public:
    using TFcCustomTabbedListBox::TFcCustomTabbedListBox;
};

} // namespace corvale
