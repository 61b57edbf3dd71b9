/*
 * Fills a combo box with colour entries, draws them as swatches and lets the user choose a colour
 * of their own. Each item carries its colour in its object slot, and selection, drawing and lookup
 * read it from there. FShape says which optional entries are present and where they stand, so
 * changing it means rebuilding the list, while a new default or custom colour only rewrites one
 * item. Closing the list on the custom entry without cancelling leads from CloseUp to
 * ChooseCustomColor, which runs the dialog and stores the answer.
 */
#include "controls/FcColorComboBox.h"

#include "controls/FramePainters.h"
#include "platform/Platform.h"

namespace corvale {

namespace {
// The object slot holds the colour's number itself, not an address, so it must never be
// dereferenced or freed. Going through intptr_t gives the integer the width of a pointer.
void *ColorData(TColor color) { return reinterpret_cast<void *>(static_cast<std::intptr_t>(color)); }
TColor DataColor(void *data) { return static_cast<TColor>(reinterpret_cast<std::intptr_t>(data)); }
} // namespace

TFcColorComboBox::TFcColorComboBox(TComponent *AOwner) : TFcCustomComboBox(AOwner), FColorNames(this)
{
    SetStyle(csOwnerDrawFixed);
    // The names must be in place before RebuildList, which builds the items from them.
    InitColorNames();
    RebuildList();
    TCustomComboBox::SetItemIndex(0);
}

TFcColorComboBox::~TFcColorComboBox() { SetWatched(FRegIniFile, static_cast<TComponent *>(nullptr)); }

// Virtual, but the call from the constructor runs this version even in a derived class, whose
// override is not yet in effect.
void TFcColorComboBox::InitColorNames()
{
    FColorNames.InitFromTable();
    FColorNames.Shape = FShape;
}

void TFcColorComboBox::RebuildList()
{
    // The selection is kept by position, not by colour. If the list has become too short, or
    // nothing was selected, the first item is taken: position 20 in a list of 17 becomes 0.
    const int index = TCustomComboBox::ItemIndex();
    FColorNames.Shape = FShape;
    Items().BeginUpdate();
    Items().Clear();
    for (const auto &item : BuildColorItems(FColorNames, FShape, FDefaultColor, FCustomColor))
        Items().AddObject(item.Name, ColorData(item.Color));
    Items().EndUpdate();
    TCustomComboBox::SetItemIndex(index >= 0 && index < Items().Count() ? index : 0);
}

void TFcColorComboBox::RenameColorItem(int index, const std::string &name)
{
    if (index < 0 || index >= Items().Count() || Items().Get(index) == name)
        return;
    // The item is replaced by deleting and inserting, so its colour and the selected index are
    // saved first and put back afterwards.
    const int selected = TCustomComboBox::ItemIndex();
    void *color = Items().Objects(index);
    Items().Delete(index);
    Items().InsertObject(index, name, color);
    TCustomComboBox::SetItemIndex(selected);
}

// Checks no range itself; callers pass the index of an existing item.
TColor TFcColorComboBox::GetItemColor(int index) const { return DataColor(Items().Objects(index)); }

void TFcColorComboBox::SetItemColor(int index, TColor color)
{
    if (index < 0 || index >= Items().Count())
        return;
    Items().PutObject(index, ColorData(color));
    Invalidate();
}

TColor TFcColorComboBox::SelectedColor() const
{
    const int index = TCustomComboBox::ItemIndex();
    // A negative index means no selection and must not reach GetItemColor.
    return index >= 0 ? GetItemColor(index) : FDefaultColor;
}

void TFcColorComboBox::SetSelectedColor(TColor value)
{
    // The colours are collected from the items, so the search sees exactly what the list shows, in
    // the same order.
    std::vector<TColor> colors;
    for (int i = 0; i < Items().Count(); ++i)
        colors.push_back(GetItemColor(i));
    bool custom = false;
    const int index = ColorItemFor(colors, value, custom);
    // The custom colour is stored before its entry is selected, so OnChange handlers reading
    // SelectedColor find the new value.
    if (custom)
        SetCustomColor(value);
    TCustomComboBox::SetItemIndex(index);
    Change();
}

void TFcColorComboBox::SetDefaultColor(TColor value)
{
    FDefaultColor = value;
    // Without the entry in the list, DefaultIndex does not stand for a default item, so only the
    // field is set; RebuildList uses it when the entry is shown.
    if (FShape.ShowDefault)
        SetItemColor(FShape.DefaultIndex(), value);
}

void TFcColorComboBox::SetCustomColor(TColor value)
{
    FCustomColor = StoredCustomColor(value);
    if (FShape.ShowCustom)
        SetItemColor(FShape.CustomIndex(), FCustomColor);
}

void TFcColorComboBox::SetCustomColors(const TStrings &value)
{
    FCustomColors.Assign(value);
    NormalizeCustomColors();
}

// Text that is no colour gives the default colour.
void TFcColorComboBox::NormalizeCustomColors()
{
    // The qualifier is needed: the member of the same name hides the namespace's function.
    corvale::NormalizeCustomColors(FCustomColors, ColorToRGB(FDefaultColor));
}

void TFcColorComboBox::SetShowSysColors(bool value)
{
    if (FShape.ShowSystem == value)
        return;
    FShape.ShowSystem = value;
    RebuildList();
}

void TFcColorComboBox::SetShowDefaultColor(bool value)
{
    if (FShape.ShowDefault == value)
        return;
    FShape.ShowDefault = value;
    RebuildList();
}

void TFcColorComboBox::SetShowCustomColor(bool value)
{
    if (FShape.ShowCustom == value)
        return;
    FShape.ShowCustom = value;
    RebuildList();
}

void TFcColorComboBox::SetShowColorNames(bool value)
{
    if (FShowColorNames == value)
        return;
    FShowColorNames = value;
    // Names affect only drawing, so the items and the selection stay as they are.
    Invalidate();
}

void TFcColorComboBox::SetRegIniFile(TComponent *value) { SetWatched(FRegIniFile, value); }

void TFcColorComboBox::Notification(TComponent *component, TOperation operation)
{
    TFcCustomComboBox::Notification(component, operation);
    // The component is going away, so the pointer is cleared before anything can use it again.
    if (operation == opRemove && component == FRegIniFile)
        FRegIniFile = nullptr;
}

void TFcColorComboBox::Loaded()
{
    TFcCustomComboBox::Loaded();
    if (TCustomComboBox::ItemIndex() < 0)
        TCustomComboBox::SetItemIndex(0);
}

void TFcColorComboBox::WndProc(TMessage &m)
{
    if (m.Msg == CM_FONTCHANGED) {
        TFcCustomComboBox::WndProc(m);
        // The items' height follows the font.
        if (HandleAllocated())
            RecreateWnd();
        return;
    }
    TFcCustomComboBox::WndProc(m);
}

void TFcColorComboBox::ComboCommand(TMessage &m)
{
    // Whether the list closed by cancelling (the order of the system's
    // notifications around the close is not fixed: only these two tell).
    if (HIWORD(m.WParam) == CBN_SELENDCANCEL)
        FSelectionCancelled = true;
    else if (HIWORD(m.WParam) == CBN_SELENDOK)
        FSelectionCancelled = false;
    TFcCustomComboBox::ComboCommand(m);
}

void TFcColorComboBox::CloseUp()
{
    TLifeGuard alive(this);
    TFcCustomComboBox::CloseUp();
    if (!alive)
        return;
    // Taken and cleared before the dialog opens, so one cancelled close does not affect the next.
    const bool cancelled = FSelectionCancelled;
    FSelectionCancelled = false;
    if (!cancelled && FShape.ShowCustom && TCustomComboBox::ItemIndex() == FShape.CustomIndex())
        ChooseCustomColor();
}

void TFcColorComboBox::ChooseCustomColor()
{
    TColorDialogRequest request;
    request.Owner = static_cast<TWindowHandle>(reinterpret_cast<std::uintptr_t>(WindowHandle()));
    // Both colours passed to the dialog are resolved to RGB, since an entry may hold a system
    // colour constant.
    request.Color = ColorToRGB(SelectedColor());
    request.CustomColors = CustomColorsFromLines(FCustomColors, ColorToRGB(FDefaultColor));
    request.Options = FColorDlgOptions;
    TLifeGuard alive(this);
    auto answer = Platform().ColorDialog().ExecuteColorDialog(request);
    // The control may be freed while the dialog is open. A cancelled dialog gives no answer and
    // leaves both the custom colour and the stored palette unchanged.
    if (!alive || !answer)
        return;
    CustomColorsToLines(answer->CustomColors, FCustomColors);
    NormalizeCustomColors();
    SetCustomColor(answer->Color);
}

void TFcColorComboBox::DrawItemState(int index, TRect rect, TOwnerDrawState state)
{
    // Highlight and focus rectangle leave the swatch area alone.
    if (FShowColorNames)
        rect.Left += 24;
    TFcCustomComboBox::DrawItemState(index, rect, state);
}

void TFcColorComboBox::DrawItem(int index, TRect rect, TOwnerDrawState state)
{
    TCanvas &c = FCanvas;
    const bool selected = state.Contains(odSelected);
    const bool isCustom = FShape.ShowCustom && index == FShape.CustomIndex();
    const TColorItemLayout layout =
        LayoutColorItem(rect, state.Contains(odComboBoxEdit), FShowColorNames, isCustom, c.TextHeight("Yy"));
    // The background is filled with the brush as the caller left it, so this must come before the
    // swatch changes the brush.
    c.FillRect(layout.Fill);

    const TColor color = GetItemColor(index);
    c.Brush().SetColor(color);
    c.Pen().SetColor(clBtnShadow);
    c.Rectangle(layout.Swatch);
    // Chosen from the swatch's own colour and painted over the outline just drawn by Rectangle.
    const TColor border = SwatchBorderColor(ColorToRGB(color));
    PaintEdges(c, layout.Swatch, border, border, AllSides());

    // Brush and pen still hold the swatch's colours; they are reset here so that the dots and the
    // text's background match the item.
    c.Brush().SetColor(selected ? clHighlight : Color());
    c.Pen().SetColor(selected ? clHighlightText : (Enabled() ? clWindowText : clBtnShadow));
    if (layout.Dots)
        for (const TRect &dot : layout.DotRects)
            c.Rectangle(dot);
    if (layout.Text) {
        if (!Enabled())
            c.Font().SetColor(clBtnShadow);
        c.TextOut(layout.TextAt.X, layout.TextAt.Y, Items().Get(index));
    }
}

} // namespace corvale
