/*
 * Keeps a check state and an enabled flag, held together as a packet, in step with the lines of a
 * list box, and lets the mouse and the space bar step the state. Packet i belongs to line i, so
 * whatever adds, removes or reorders lines must treat the packet vector the same way. Input
 * messages feed FToggle, which decides when ToggleItemState runs; that asks CanChange, stores
 * through SetItemState and reports through Change. Painting reads the packet again to choose the
 * glyph, so storing a state and invalidating its strip is enough to show it.
 */
#include "controls/FcCheckList.h"

#include "controls/FcGlyphButton.h"
#include "controls/SystemQueries.h"
#include "framework/ThemeServices.h"

#include <vssym32.h>
#include <windowsx.h>

#include <istream>
#include <ostream>

namespace corvale {

// --- TPacketStringList ---

int TPacketStringList::AddPacket(const std::string &text, void *object, const TPacket &packet)
{
    // The packet goes in at the index AddObject answers, not simply at the end, so line and packet
    // stay aligned wherever the list places the line.
    const int index = AddObject(text, object);
    FPackets.insert(FPackets.begin() + index, packet);
    return index;
}

// Gives a default packet for an index outside the list, where TFcCheckListStrings::Packet goes to
// ListIndexError instead.
TPacket TPacketStringList::Packet(int index) const
{
    return index >= 0 && index < static_cast<int>(FPackets.size()) ? FPackets[static_cast<std::size_t>(index)]
                                                                    : TPacket{};
}

void TPacketStringList::Clear()
{
    TStringList::Clear();
    FPackets.clear();
}

// --- TFcCheckListStrings ---

TFcCheckListStrings::TFcCheckListStrings(TFcCheckList &owner) : TListBoxStrings(owner), FOwner(owner) {}

TPacket TFcCheckListStrings::Packet(int index) const
{
    // The sign must be tested before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(FPackets.size()))
        ListIndexError(index);
    return FPackets[static_cast<std::size_t>(index)];
}

void TFcCheckListStrings::SetPacket(int index, const TPacket &packet)
{
    if (index < 0 || index >= static_cast<int>(FPackets.size()))
        ListIndexError(index);
    FPackets[static_cast<std::size_t>(index)] = packet;
}

// AddObject, InsertObject, AddLine and AddStrings all store their lines through here. A negative
// index adds and takes the place the base answers. Inserting at 1 in a list of three puts the new
// packet at 1 and shifts packets 1 and 2 to 2 and 3, as the lines shift.
int TFcCheckListStrings::AddWithPacket(int index, const std::string &text, void *object, const TPacket &packet)
{
    // No item is drawn until its packet is in place; the line goes in first,
    // so a refused line leaves no packet behind.
    FOwner.FItemsUpdating = true;
    int at;
    try {
        if (index < 0) {
            at = TListBoxStrings::AddObject(text, object);
        } else {
            TListBoxStrings::InsertObject(index, text, object);
            at = index;
        }
    } catch (...) {
        // Lowered on failure as well: left raised, it would make DrawItem return early for every
        // item from then on.
        FOwner.FItemsUpdating = false;
        throw;
    }
    FPackets.insert(FPackets.begin() + at, packet);
    FOwner.FItemsUpdating = false;
    return at;
}

int TFcCheckListStrings::AddObject(const std::string &text, void *object)
{
    return AddWithPacket(-1, text, object, TPacket{});
}

void TFcCheckListStrings::InsertObject(int index, const std::string &text, void *object)
{
    AddWithPacket(index, text, object, TPacket{});
}

void TFcCheckListStrings::Delete(int index)
{
    // The base goes first, so an index it refuses by throwing never reaches erase, which checks no
    // range itself.
    TListBoxStrings::Delete(index);
    FPackets.erase(FPackets.begin() + index);
}

void TFcCheckListStrings::Clear()
{
    TListBoxStrings::Clear();
    FPackets.clear();
}

void TFcCheckListStrings::Put(int index, const std::string &text)
{
    // The packet is read before the base replaces the text and written back after it, so a new
    // text keeps the old state and flag however the base carries out the change.
    const TPacket packet = Packet(index);
    TListBoxStrings::Put(index, text);
    SetPacket(index, packet);
}

// Entry i of order is the former index of the line now at i. With packets A, B, C and order 2, 0,
// 1 the result is C, A, B. The new vector is built apart because writing in place would overwrite
// packets still to be read; a former index out of range yields a default packet.
void TFcCheckListStrings::LinesReordered(const std::vector<int> &order)
{
    std::vector<TPacket> moved;
    moved.reserve(order.size());
    for (int from : order)
        moved.push_back(from >= 0 && from < static_cast<int>(FPackets.size()) ? FPackets[static_cast<std::size_t>(from)]
                                                                               : TPacket{});
    FPackets = std::move(moved);
}

void TFcCheckListStrings::Exchange(int a, int b)
{
    // Both packets are taken before any line moves, since the base call may itself go through
    // methods that alter the packets.
    const TPacket pa = Packet(a), pb = Packet(b);
    TStrings::Exchange(a, b);
    SetPacket(a, pb);
    SetPacket(b, pa);
}

void TFcCheckListStrings::Move(int from, int to)
{
    // Read while the line is still at from; afterwards that index belongs to another line.
    const TPacket p = Packet(from);
    TStrings::Move(from, to);
    SetPacket(to, p);
}

// A line that cannot be unpacked is added whole, leading characters included, with a default
// packet.
void TFcCheckListStrings::AddLine(const std::string &line, void *object)
{
    std::string text;
    TPacket packet;
    if (UnpackLine(line, text, packet))
        AddWithPacket(-1, text, object, packet);
    else
        AddWithPacket(-1, line, object, TPacket{});
}

// Appends without clearing. The type of the source decides where packets come from: the two kinds
// of list that hold them hand them over directly, so their texts are never parsed; only lines of
// other lists pass through AddLine.
void TFcCheckListStrings::AddStrings(const TStrings &source)
{
    BeginUpdate();
    try {
        if (auto *packets = dynamic_cast<const TPacketStringList *>(&source)) {
            for (int i = 0; i < packets->Count(); ++i)
                AddWithPacket(-1, packets->Get(i), packets->GetObject(i), packets->Packet(i));
        } else if (auto *checks = dynamic_cast<const TFcCheckListStrings *>(&source)) {
            // Copied first: the source may be this list.
            TPacketStringList copy;
            // Adding straight from this list to itself would raise Count with each pass and never
            // end. With the copy, a list of three lines ends with six.
            for (int i = 0; i < checks->Count(); ++i)
                copy.AddPacket(checks->Get(i), checks->GetObject(i), checks->Packet(i));
            for (int i = 0; i < copy.Count(); ++i)
                AddWithPacket(-1, copy.Get(i), copy.GetObject(i), copy.Packet(i));
        } else {
            for (int i = 0; i < source.Count(); ++i)
                AddLine(source.Get(i), source.GetObject(i));
        }
    } catch (...) {
        // Balances BeginUpdate before the exception goes on, so a failed add does not leave the
        // list in its updating state.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TFcCheckListStrings::Assign(const TStrings &source)
{
    // Without this test, Clear would empty the source before it was read.
    if (&source == this)
        return;
    BeginUpdate();
    Clear();
    AddStrings(source);
    EndUpdate();
}

void TFcCheckListStrings::SaveToStream(std::ostream &out) const
{
    for (int i = 0; i < Count(); ++i)
        out << PackLine(Get(i), Packet(i)) << "\r\n";
}

void TFcCheckListStrings::LoadFromStream(std::istream &in)
{
    // The whole stream is read and split into lines before Clear, so the old items stay until the
    // new text is in memory.
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TStringList lines;
    lines.SetText(all);
    BeginUpdate();
    Clear();
    for (int i = 0; i < lines.Count(); ++i)
        AddLine(lines.Get(i), nullptr);
    EndUpdate();
}

// --- TFcCheckList ---

TFcCheckList::TFcCheckList(TComponent *AOwner)
    : TFcCustomTabbedListBox(AOwner), FCustomGlyphs(std::make_unique<TBitmap>())
{
    // The raw pointer is taken before ownership moves to the list box, and FCheckItems is set
    // before SetItemsObject because Items() dereferences it.
    auto items = std::make_unique<TFcCheckListStrings>(*this);
    FCheckItems = items.get();
    SetItemsObject(std::move(items));
    SetStyle(lbOwnerDrawFixed);
    UpdateItemHeight();
    SetShowGroups(true);
}

TFcCheckList::~TFcCheckList() = default;

// Depends on both glyph height and font, so it has to run again after either changes.
void TFcCheckList::UpdateItemHeight() { SetItemHeight(CheckListItemHeight(FGlyphHeight, GetFontHeight(Font()))); }

// Changes the packet and repaints, without asking CanChange or calling Change; ToggleItemState
// adds those two. An unchanged state returns early and causes no repaint.
void TFcCheckList::SetItemState(int index, TCheckBoxState value)
{
    TPacket p = FCheckItems->Packet(index);
    if (p.State == value)
        return;
    p.State = value;
    FCheckItems->SetPacket(index, p);
    // Without a window there is nothing to invalidate; the stored packet is read when the item is
    // first drawn.
    if (!HandleAllocated())
        return;
    const TRect strip =
        GlyphStripPaintRect(ItemRect(index), FGlyphWidth, FGlyphHeight, ItemHeight(), UseRightToLeftAlignment());
    RECT r{strip.Left, strip.Top, strip.Right, strip.Bottom};
    InvalidateRect(WindowHandle(), &r, FALSE);
}

void TFcCheckList::SetItemEnabled(int index, bool value)
{
    TPacket p = FCheckItems->Packet(index);
    if (p.Enabled == value)
        return;
    p.Enabled = value;
    FCheckItems->SetPacket(index, p);
    // The flag also changes the colour of the text, so the glyph's strip alone would not be
    // enough.
    Invalidate();
}

int TFcCheckList::CheckedCount()
{
    int n = 0;
    for (int i = 0, count = Items().Count(); i < count; ++i)
        if (ItemState(i) == cbChecked && !IsGroupItem(i))
            ++n;
    return n;
}

void TFcCheckList::SetCustomGlyphs(const TBitmap &value)
{
    FCustomGlyphs->Assign(value);
    GlyphsChanged();
}

void TFcCheckList::GlyphsChanged()
{
    // During loading the bitmap's arrival neither switches custom glyphs on or off nor repaints.
    if (IsLoading())
        return;
    SetUseCustomGlyphs(!FCustomGlyphs->Empty());
    Invalidate();
}

void TFcCheckList::SetUseCustomGlyphs(bool value)
{
    if (FUseCustomGlyphs == value)
        return;
    FUseCustomGlyphs = value;
    // The bitmap is a row of six equal cells, so one of 96 by 16 gives glyphs of 16 by 16. The
    // division drops a remainder: a width of 100 also gives 16 and leaves four columns unused. The
    // item height is recomputed below because it follows the glyph height.
    if (value && !FCustomGlyphs->Empty()) {
        FGlyphWidth = FCustomGlyphs->Width() / 6;
        FGlyphHeight = FCustomGlyphs->Height();
    } else {
        FGlyphWidth = 13;
        FGlyphHeight = 13;
    }
    UpdateItemHeight();
    Invalidate();
}

void TFcCheckList::SetTransparentColor(TColor value)
{
    if (FTransparentColor == value)
        return;
    FTransparentColor = value;
    Invalidate();
}

void TFcCheckList::SetHighlightColor(TColor value)
{
    if (FHighlightColor == value)
        return;
    FHighlightColor = value;
    Invalidate();
}

void TFcCheckList::DefineProperties(TFiler &filer)
{
    TFcCustomTabbedListBox::DefineProperties(filer);
    // The values are matched to items by position, so the lines must already be in the list.
    // Values beyond the last item are still read, which brings the reader to the end of its list,
    // and then dropped.
    filer.DefineProperty("ItemEnabled", [this](TReader &r) {
        for (int i = 0; !r.EndOfValues(); ++i) {
            const bool enabled = r.ReadBoolean();
            if (i < Items().Count())
                SetItemEnabled(i, enabled);
        }
    });
    filer.DefineProperty("ItemState", [this](TReader &r) {
        for (int i = 0; !r.EndOfValues(); ++i) {
            const int state = r.ReadInteger();
            // Checked before the cast and before the item count, so a bad number raises even when
            // no item would take it.
            if (state < cbUnchecked || state > cbGrayed)
                throw EReadError("Invalid item state");
            if (i < Items().Count())
                SetItemState(i, static_cast<TCheckBoxState>(state));
        }
    });
}

// --- toggling ---

bool TFcCheckList::CanChange(int index, TCheckBoxState newState, bool &allow)
{
    // The return value tells only whether the list still exists; the handler's veto travels back
    // in allow. After false no member may be touched.
    TLifeGuard alive(this);
    Fire(OnChanging, this, index, newState, allow);
    return alive.Alive();
}

void TFcCheckList::Change(int index, TCheckBoxState newState) { Fire(OnChange, this, index, newState); }

// Asks, stores, then reports: OnChange handlers find the new state already in the item.
void TFcCheckList::ToggleItemState()
{
    const int index = ItemIndex();
    // The range test stands before ItemEnabled because reading a packet with an index such as -1
    // ends in ListIndexError.
    if (!CanToggleItem(index, index >= 0 && index < Items().Count() && ItemEnabled(index), IsGroupItem(index)))
        return;
    const TCheckBoxState next = NextCheckState(ItemState(index), FAllowGrayed);
    bool allow = true;
    if (!CanChange(index, next, allow))
        return;
    // The pending toggle is finished before the veto is looked at, so a refused change does not
    // stay pending.
    FToggle.Done();
    if (!allow)
        return;
    SetItemState(index, next);
    Change(index, next);
}

void TFcCheckList::WmLButtonDown(TMessage &m)
{
    const TPoint p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
    const int index = ItemAtPos(p, true);
    if (index >= 0) {
        // Only the horizontal position matters here, as ItemAtPos has already found the row. The
        // left edge counts and the right one does not: a strip from 0 to 21 takes x 0 to 20.
        const TRect strip = GlyphStrip(ItemRect(index), FGlyphWidth, UseRightToLeftAlignment());
        const bool onGlyph = p.X >= strip.Left && p.X < strip.Right;
        // The press makes the item current before the ordinary handling runs.
        FToggle.MouseDown(index, onGlyph, FToggleOnItemClick);
    }
    TFcCustomTabbedListBox::WndProc(m);
}

// The base runs first and may call handlers that free the list, hence the guard. The toggle then
// depends on the item that is current after that handling and on the release being inside the
// client area.
void TFcCheckList::WmLButtonUp(TMessage &m)
{
    TLifeGuard alive(this);
    TFcCustomTabbedListBox::WndProc(m);
    if (!alive)
        return;
    const TPoint p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
    const TRect client = ClientRect();
    const bool inClient = p.X >= client.Left && p.X < client.Right && p.Y >= client.Top && p.Y < client.Bottom;
    if (FToggle.MouseUp(ItemIndex(), inClient))
        ToggleItemState();
}

void TFcCheckList::WmRButtonDown(TMessage &m)
{
    const int index = ItemAtPos({GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)}, true);
    TLifeGuard alive(this);
    // A right press on another item selects it and clicks before the base runs, so handlers called
    // from there find the pressed item current.
    if (index >= 0 && index != ItemIndex()) {
        SetItemIndex(index);
        Click();
        if (!alive)
            return;
    }
    TFcCustomTabbedListBox::WndProc(m);
}

void TFcCheckList::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case WM_LBUTTONDOWN:
    // A double click takes the place of the second press, so it must count as one or quick
    // clicking would lose every other toggle.
    case WM_LBUTTONDBLCLK:
        WmLButtonDown(m);
        return;
    case WM_LBUTTONUP:
        WmLButtonUp(m);
        return;
    case WM_RBUTTONDOWN:
        WmRButtonDown(m);
        return;
    case WM_KEYDOWN:
        FToggle.KeyDown(static_cast<unsigned>(m.WParam), ItemIndex());
        break;
    case WM_KEYUP: {
        TLifeGuard alive(this);
        TFcCustomTabbedListBox::WndProc(m);
        if (alive && FToggle.KeyUp(static_cast<unsigned>(m.WParam)))
            ToggleItemState();
        return;
    }
    case WM_CHAR:
        // Space is used up here, so the list box's own character handling does not act on it as
        // well as the toggle.
        if (m.WParam == ' ') {
            m.Result = 0;
            return;
        }
        break;
    case CM_ENABLEDCHANGED:
        for (int i = 0, n = Items().Count(); i < n; ++i)
            SetItemEnabled(i, Enabled());
        break;
    case CM_FONTCHANGED:
        // The base handles the new font first; the height is then measured from it.
        TFcCustomTabbedListBox::WndProc(m);
        UpdateItemHeight();
        return;
    default:
        break;
    }
    TFcCustomTabbedListBox::WndProc(m);
}

// --- painting ---

void TFcCheckList::GetGlyph(int index, TBitmap &glyph)
{
    glyph.SetSize(FGlyphWidth, FGlyphHeight);
    const TPacket p = FCheckItems->Packet(index);
    if (FUseCustomGlyphs) {
        ::BitBlt(glyph.Canvas().Handle(), 0, 0, FGlyphWidth, FGlyphHeight, FCustomGlyphs->Canvas().Handle(),
                 CheckListGlyphCell(p.State, p.Enabled) * FGlyphWidth, 0, SRCCOPY);
        return;
    }
    const TRect r = Bounds(0, 0, FGlyphWidth, FGlyphHeight);
    if (ThemeServices().ThemesEnabled()) {
        // Indexed by check state, so the order must match TCheckBoxState. The theme numbers each
        // state's variants normal, hot, pressed, disabled, which is why adding 3 gives the
        // disabled one: checked goes from 5 to 8.
        static const int base[] = {CBS_UNCHECKEDNORMAL, CBS_CHECKEDNORMAL, CBS_MIXEDNORMAL};
        glyph.Canvas().Brush().SetColor(FTransparentColor);
        glyph.Canvas().FillRect(r);
        ThemeServices().DrawElement(glyph.Canvas().Handle(), L"BUTTON", BP_CHECKBOX,
                                    base[p.State] + (p.Enabled ? 0 : 3), r);
        return;
    }
    // The check box's own glyphs, in the list's colours: the mark kept off
    // the transparent and frame keys.
    TGlyphColorInputs in;
    in.FrameColor = FrameColor();
    in.HighlightColor = FHighlightColor;
    in.DisabledColor = DisabledColor();
    in.TransparentColor = FTransparentColor;
    in.WinMaskColor = FTransparentColor;
    in.Enabled = p.Enabled;
    // If the glyph cannot be loaded, the bitmap is filled with the transparent colour, which
    // DrawGlyph turns into the list's colour, leaving a blank strip.
    if (!LoadKeyedGlyph(CheckGlyphResource(p.State), CheckGlyphColors(in), FGlyphWidth, FGlyphHeight, glyph)) {
        glyph.Canvas().Brush().SetColor(FTransparentColor);
        glyph.Canvas().FillRect(r);
    }
}

void TFcCheckList::DrawGlyph(int index, const TRect &textRect)
{
    TBitmap glyph(FGlyphWidth, FGlyphHeight);
    GetGlyph(index, glyph);
    // Pixels of the transparent colour show the list's colour.
    const TColor key = ColorToRGB(FTransparentColor), color = ColorToRGB(Color());
    for (int y = 0; y < FGlyphHeight; ++y)
        for (int x = 0; x < FGlyphWidth; ++x)
            if (glyph.PixelColor(x, y) == key)
                glyph.SetPixelColor(x, y, color);
    const TPoint at = GlyphPosition(textRect, FGlyphWidth, FGlyphHeight, ItemHeight(), UseRightToLeftAlignment());
    ::BitBlt(Canvas().Handle(), at.X, at.Y, FGlyphWidth, FGlyphHeight, glyph.Canvas().Handle(), 0, 0, SRCCOPY);
}

void TFcCheckList::DrawItem(int index, TRect rect, TOwnerDrawState state)
{
    // While a line is being added it may already be in the window without its packet, and drawing
    // it would read a neighbour's packet or run past the end.
    if (FItemsUpdating)
        return;
    TFcCustomTabbedListBox::DrawItem(index, rect, state);
}

void TFcCheckList::DrawListItem(int index, TRect rect, TOwnerDrawState state)
{
    if (index >= FCheckItems->Count() || index < 0) {
        Canvas().FillRect(rect);
        return;
    }
    TCanvas &c = Canvas();
    c.FillRect(rect);
    // The glyph's strip in the list's colour, never the selection's.
    TRect strip = rect;
    // The strip lies outside rect, on the side where reading starts. With 13 pixel glyphs
    // ItemIndent is 21, so a rect starting at 30 gets a strip from 9 to 30.
    if (UseRightToLeftAlignment()) {
        strip.Left = rect.Right;
        strip.Right = rect.Right + ItemIndent();
    } else {
        strip.Right = rect.Left;
        strip.Left = rect.Left - ItemIndent();
    }
    const TColor brush = c.Brush().Color();
    c.Brush().SetColor(Color());
    c.FillRect(strip);
    c.Brush().SetColor(brush);
    DrawGlyph(index, rect);
    c.Font().Assign(Font());
    // Disabled text is drawn in the shadow colour, or in the face colour when the list's
    // background is itself the shadow colour and would hide it. Selection, tested next, overrides
    // either.
    if (!ItemEnabled(index) || !Enabled())
        c.Font().SetColor(ColorToRGB(Color()) == ColorToRGB(clBtnShadow) ? clBtnFace : clBtnShadow);
    if (state.Contains(odSelected)) {
        c.Brush().SetColor(clHighlight);
        c.Font().SetColor(clHighlightText);
    }
    const int saved = c.SaveState();
    c.IntersectClipRect(rect);
    // A draw handler may free the list and its canvas with it, so the saved state is restored only
    // if the list is still alive.
    TLifeGuard alive(this);
    if (OnDrawItem)
        OnDrawItem(this, index, rect, state);
    else
        DrawItemText(index, rect, state);
    if (alive)
        c.RestoreState(saved);
}

void TFcCheckList::DrawItemText(int index, TRect rect, TOwnerDrawState)
{
    if (index < FCheckItems->Count())
        WriteItemLine(rect, Items().Get(index));
}

} // namespace corvale
