#pragma once
// TFcCheckList: the tabbed list box whose items each carry a check state and
// an enabled flag, drawn as a check glyph before the text. A press on the
// glyph (or anywhere on the item with ToggleOnItemClick) toggles on release,
// as does the space bar, after a vetoable OnChanging. Headings have no glyph.
// TFcCheckListStrings keeps each item's TPacket beside the window's strings,
// through re-creations of the window; the rules are in
// controls/logic/CheckListLogic.h.
#include "controls/FcTabbedListBox.h"
#include "controls/logic/CheckListLogic.h"
#include "framework/Bitmap.h"

#include <iosfwd>
#include <memory>
#include <vector>

namespace corvale {

class TFcCheckList;

// A string list whose lines carry a packet each.
class TPacketStringList : public TStringList {
public:
    int AddPacket(const std::string &text, void *object, const TPacket &packet);
    TPacket Packet(int index) const;
    void Clear() override;

private:
    std::vector<TPacket> FPackets;
};

class TFcCheckListStrings : public TListBoxStrings {
public:
    explicit TFcCheckListStrings(TFcCheckList &owner);

    void Put(int index, const std::string &text) override;
    void Clear() override;
    void Delete(int index) override;
    void InsertObject(int index, const std::string &text, void *object) override;
    int AddObject(const std::string &text, void *object) override;
    // States and flags go with the lines.
    void Exchange(int a, int b);
    void Move(int from, int to);
    // From a packet list or another check list with states and flags; from
    // any other list a line beginning with "&" is a packed line.
    void Assign(const TStrings &source) override;
    void AddStrings(const TStrings &source);

    // "&<enabled> <state> <text>" lines ended by CR LF.
    void SaveToStream(std::ostream &out) const;
    void LoadFromStream(std::istream &in);

    TPacket Packet(int index) const;
    void SetPacket(int index, const TPacket &packet);

protected:
    void LinesReordered(const std::vector<int> &order) override;

private:
    // Adds or inserts (index < 0: adds) a line with its packet; the index it went to.
    int AddWithPacket(int index, const std::string &text, void *object, const TPacket &packet);
    // A plain line: a packed one carries its packet.
    void AddLine(const std::string &line, void *object);

    TFcCheckList &FOwner;
    std::vector<TPacket> FPackets;
};

using TStateChangingEvent = TEvent<void(TObject *Sender, int Index, TCheckBoxState NewState, bool &AllowChange)>;
using TStateChangeEvent = TEvent<void(TObject *Sender, int Index, TCheckBoxState NewState)>;

class TFcCheckList : public TFcCustomTabbedListBox {
public:
    explicit TFcCheckList(TComponent *AOwner);
    ~TFcCheckList() override;

    TFcCheckListStrings &Items() override { return *FCheckItems; }
    // Takes the lines (with states and flags from another check list).
    void SetItems(const TStrings &value) { FCheckItems->Assign(value); }

    bool ItemChecked(int index) { return ItemState(index) == cbChecked; }
    void SetItemChecked(int index, bool value) { SetItemState(index, value ? cbChecked : cbUnchecked); }
    TCheckBoxState ItemState(int index) { return FCheckItems->Packet(index).State; }
    // Repaints only the item's glyph; no event fires.
    virtual void SetItemState(int index, TCheckBoxState value);
    bool ItemEnabled(int index) { return FCheckItems->Packet(index).Enabled; }
    virtual void SetItemEnabled(int index, bool value);
    // Checked items that are not headings.
    int CheckedCount();
    void AddItem(const std::string &text, void *object) { Items().AddObject(text, object); }

    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value) { FAllowGrayed = value; }
    bool ToggleOnItemClick() const { return FToggleOnItemClick; }
    void SetToggleOnItemClick(bool value) { FToggleOnItemClick = value; }
    TBitmap &CustomGlyphs() { return *FCustomGlyphs; }
    void SetCustomGlyphs(const TBitmap &value);
    bool UseCustomGlyphs() const { return FUseCustomGlyphs; }
    void SetUseCustomGlyphs(bool value);
    TColor TransparentColor() const { return FTransparentColor; }
    void SetTransparentColor(TColor value);
    TColor HighlightColor() const { return FHighlightColor; }
    void SetHighlightColor(TColor value);
    int GlyphWidth() const { return FGlyphWidth; }
    int GlyphHeight() const { return FGlyphHeight; }
    bool TogglePending() const { return FToggle.Pending(); }

    int ItemIndent() const override { return FGlyphWidth + 8; }
    void UpdateItemHeight() override;
    // Steps the current item's state, after OnChanging allows it.
    virtual void ToggleItemState();
    // The glyph of an item, glyph width by glyph height.
    virtual void GetGlyph(int index, TBitmap &glyph);
    // Stored layouts: "ItemEnabled" and "ItemState" besides the frame's.
    void DefineProperties(TFiler &filer);

    TStateChangingEvent OnChanging;
    TStateChangeEvent OnChange;

protected:
    friend class TFcCheckListStrings;
    int FirstColumnExtra() override { return FGlyphWidth; }
    void WndProc(TMessage &message) override;
    void DrawItem(int index, TRect rect, TOwnerDrawState state) override;
    void DrawListItem(int index, TRect rect, TOwnerDrawState state) override;
    void DrawItemText(int index, TRect rect, TOwnerDrawState state) override;
    // OnChanging; false when the handler freed the list.
    virtual bool CanChange(int index, TCheckBoxState newState, bool &allow);
    virtual void Change(int index, TCheckBoxState newState);

private:
    void WmLButtonDown(TMessage &m);
    void WmLButtonUp(TMessage &m);
    void WmRButtonDown(TMessage &m);
    void DrawGlyph(int index, const TRect &textRect);
    void GlyphsChanged();

    // Owned by the list box, which holds every items object.
    TFcCheckListStrings *FCheckItems = nullptr;
    bool FItemsUpdating = false;
    bool FAllowGrayed = false;
    int FGlyphWidth = 13;
    int FGlyphHeight = 13;
    std::unique_ptr<TBitmap> FCustomGlyphs;
    bool FUseCustomGlyphs = false;
    TColor FTransparentColor = clOlive;
    TColor FHighlightColor = clHighlight;
    bool FToggleOnItemClick = false;
    TCheckListToggle FToggle;
};

} // namespace corvale
