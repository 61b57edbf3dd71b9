/*
 * Supplies the entries of a colour list, their renamable captions, the text form of sixteen custom
 * colours and the geometry of a drawn row. The two tables fix the order that the name arrays,
 * BuildColorItems and ItemName share, so a change of order affects them all. TFcColorNames stores
 * captions and passes changes to its owner by item index, with Shape telling which groups are
 * present. Custom colours travel as name=value lines with six hexadecimal digits, which the parser
 * here reads back.
 */
#include "controls/logic/ColorComboItems.h"

#include <cstdio>
#include <cstring>

namespace corvale {

// Values hold blue in the high byte and red in the low one, so Red is 0x0000FF.
const std::array<TColorEntry, StandardColorCount> StandardColors{{
    {"Black", "Black", 0x000000},     {"Maroon", "Maroon", 0x000080},   {"Green", "Green", 0x008000},
    {"Olive", "Olive", 0x008080},     {"Navy", "Navy", 0x800000},       {"Purple", "Purple", 0x800080},
    {"Teal", "Teal", 0x808000},       {"Gray", "Gray", 0x808080},       {"Silver", "Silver", 0xC0C0C0},
    {"Red", "Red", 0x0000FF},         {"Lime", "Lime", 0x00FF00},       {"Yellow", "Yellow", 0x00FFFF},
    {"Blue", "Blue", 0xFF0000},       {"Fuchsia", "Fuchsia", 0xFF00FF}, {"Aqua", "Aqua", 0xFFFF00},
    {"White", "White", 0xFFFFFF},
}};

// Each row's position equals its SysColor number. Name and Property differ for the two 3D entries,
// so look-ups by property must not compare Name.
const std::array<TColorEntry, SystemColorCount> SystemColors{{
    {"ScrollBar", "ScrollBar", SysColor(0)},
    {"Background", "Background", SysColor(1)},
    {"ActiveCaption", "ActiveCaption", SysColor(2)},
    {"InactiveCaption", "InactiveCaption", SysColor(3)},
    {"Menu", "Menu", SysColor(4)},
    {"Window", "Window", SysColor(5)},
    {"WindowFrame", "WindowFrame", SysColor(6)},
    {"MenuText", "MenuText", SysColor(7)},
    {"WindowText", "WindowText", SysColor(8)},
    {"CaptionText", "CaptionText", SysColor(9)},
    {"ActiveBorder", "ActiveBorder", SysColor(10)},
    {"InactiveBorder", "InactiveBorder", SysColor(11)},
    {"AppWorkSpace", "AppWorkSpace", SysColor(12)},
    {"Highlight", "Highlight", SysColor(13)},
    {"HighlightText", "HighlightText", SysColor(14)},
    {"BtnFace", "BtnFace", SysColor(15)},
    {"BtnShadow", "BtnShadow", SysColor(16)},
    {"GrayText", "GrayText", SysColor(17)},
    {"BtnText", "BtnText", SysColor(18)},
    {"InactiveCaptionText", "InactiveCaptionText", SysColor(19)},
    {"BtnHighlight", "BtnHighlight", SysColor(20)},
    {"3DDkShadow", "DkShadow3D", SysColor(21)},
    {"3DLight", "Light3D", SysColor(22)},
    {"InfoText", "InfoText", SysColor(23)},
    {"InfoBk", "InfoBk", SysColor(24)},
}};

// --- TFcColorNames ---

void TFcColorNames::InitFromTable()
{
    // Writes the fields directly instead of using the setters, so the owner gets no rename calls.
    FDefault = DefaultColorName;
    FCustom = CustomColorName;
    for (int i = 0; i < StandardColorCount; ++i)
        FStandard[static_cast<std::size_t>(i)] = StandardColors[static_cast<std::size_t>(i)].Name;
    for (int i = 0; i < SystemColorCount; ++i)
        FSystem[static_cast<std::size_t>(i)] = SystemColors[static_cast<std::size_t>(i)].Name;
}

void TFcColorNames::Rename(int index, const std::string &name)
{
    // Without an owner, or with a negative index, the new name is merely stored.
    if (FOwner && index >= 0)
        FOwner->RenameColorItem(index, name);
}

void TFcColorNames::SetDefault(const std::string &name)
{
    // Stored even while the entry is hidden, so ItemName and BuildColorItems can use it once the
    // entry is shown.
    FDefault = name;
    if (Shape.ShowDefault)
        Rename(Shape.DefaultIndex(), name);
}

void TFcColorNames::SetCustom(const std::string &name)
{
    FCustom = name;
    if (Shape.ShowCustom)
        Rename(Shape.CustomIndex(), name);
}

void TFcColorNames::SetStandard(int i, const std::string &name)
{
    // at() throws for an index outside the table, before the owner hears of anything.
    FStandard.at(static_cast<std::size_t>(i)) = name;
    Rename(Shape.StandardIndex(i), name);
}

void TFcColorNames::SetSystem(int i, const std::string &name)
{
    FSystem.at(static_cast<std::size_t>(i)) = name;
    if (Shape.ShowSystem)
        Rename(Shape.SystemIndex(i), name);
}

bool TFcColorNames::Set(const std::string &property, const std::string &name)
{
    if (property == "Default") {
        SetDefault(name);
        return true;
    }
    if (property == "Custom") {
        SetCustom(name);
        return true;
    }
    // Tries the tables one after the other; an unknown property changes nothing and returns false.
    for (int i = 0; i < StandardColorCount; ++i)
        if (property == StandardColors[static_cast<std::size_t>(i)].Property) {
            SetStandard(i, name);
            return true;
        }
    for (int i = 0; i < SystemColorCount; ++i)
        if (property == SystemColors[static_cast<std::size_t>(i)].Property) {
            SetSystem(i, name);
            return true;
        }
    return false;
}

std::string TFcColorNames::Get(const std::string &property) const
{
    if (property == "Default")
        return FDefault;
    if (property == "Custom")
        return FCustom;
    for (int i = 0; i < StandardColorCount; ++i)
        if (property == StandardColors[static_cast<std::size_t>(i)].Property)
            return Standard(i);
    for (int i = 0; i < SystemColorCount; ++i)
        if (property == SystemColors[static_cast<std::size_t>(i)].Property)
            return System(i);
    return {};
}

void TFcColorNames::Assign(const TFcColorNames &source)
{
    if (&source == this)
        return;
    // Goes through the setter so that visible items are renamed too.
    for (int i = 0; i < StandardColorCount; ++i)
        SetStandard(i, source.Standard(i));
    // Optional groups that this list does not show keep their own names.
    if (Shape.ShowSystem)
        for (int i = 0; i < SystemColorCount; ++i)
            SetSystem(i, source.System(i));
    if (Shape.ShowDefault)
        FDefault = source.FDefault;
    if (Shape.ShowCustom)
        FCustom = source.FCustom;
}

std::string TFcColorNames::ItemName(int index) const
{
    if (index == Shape.DefaultIndex())
        return FDefault;
    if (index == Shape.CustomIndex())
        return FCustom;
    // Turns the list index into a table index. If the standard colours start at 1, item 20 gives
    // 19, past the 16 standard rows, and then 3 in the system table.
    int i = index - Shape.StandardIndex(0);
    if (i >= 0 && i < StandardColorCount)
        return Standard(i);
    i -= StandardColorCount;
    // The lower bound also rejects items that lie before the standard colours, whose index is
    // negative by now.
    if (Shape.ShowSystem && i >= 0 && i < SystemColorCount)
        return System(i);
    return {};
}

std::vector<TColorItem> BuildColorItems(const TFcColorNames &names, const TColorListShape &shape,
                                        TColor defaultColor, TColor customColor)
{
    // The order has to match the Shape indexes used for renaming: default, standard, system,
    // custom.
    std::vector<TColorItem> items;
    if (shape.ShowDefault)
        items.push_back({names.Default(), defaultColor});
    for (int i = 0; i < StandardColorCount; ++i)
        items.push_back({names.Standard(i), StandardColors[static_cast<std::size_t>(i)].Color});
    if (shape.ShowSystem)
        for (int i = 0; i < SystemColorCount; ++i)
            items.push_back({names.System(i), SystemColors[static_cast<std::size_t>(i)].Color});
    // Must stay last, because ColorItemFor answers with the final entry when no colour matches.
    if (shape.ShowCustom)
        items.push_back({names.Custom(), customColor});
    return items;
}

int ColorItemFor(const std::vector<TColor> &colors, TColor color, bool &custom)
{
    custom = false;
    // The first match wins, so a default or custom colour equal to a table colour resolves to
    // whichever comes earlier.
    for (std::size_t i = 0; i < colors.size(); ++i)
        if (colors[i] == color)
            return static_cast<int>(i);
    custom = true;
    // An empty list gives -1.
    return static_cast<int>(colors.size()) - 1;
}

namespace {
// The value of hexadecimal text; false when it is no hexadecimal number.
bool ParseHex(const std::string &text, unsigned long long &value)
{
    // Accepts leading blanks and one "$"; blank text, a lone "$" or a trailing space fails. After
    // a failure the value may be half built, so callers must replace it.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.size() && text[i] == '$')
        ++i;
    if (i >= text.size())
        return false;
    value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return false;
        // Only the low 24 bits are kept: what lies above them cannot matter.
        value = ((value << 4) | digit) & 0xFFFFFFFFull;
    }
    return true;
}

std::string Hex6(unsigned value)
{
    char buffer[16];
    // Pads to six digits and drops anything above 24 bits: 255 becomes "0000FF".
    std::snprintf(buffer, sizeof buffer, "%.6X", value & 0xFFFFFFu);
    return buffer;
}
} // namespace

std::string NormalizeCustomColorLine(const std::string &line, TColor fallback)
{
    // Splits at the first "=". "ColorA=$ff" becomes "ColorA=0000FF"; a bare "ColorB" has an empty
    // value and takes the fallback.
    auto eq = line.find('=');
    std::string name = eq == std::string::npos ? line : line.substr(0, eq);
    std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
    unsigned long long number = 0;
    if (!ParseHex(value, number))
        number = static_cast<unsigned>(fallback);
    return name + "=" + Hex6(static_cast<unsigned>(number));
}

void NormalizeCustomColors(TStrings &lines, TColor fallback)
{
    lines.BeginUpdate();
    // Running this again changes nothing, as six-digit values parse back to themselves.
    for (int i = 0; i < lines.Count(); ++i)
        lines.Put(i, NormalizeCustomColorLine(lines.Get(i), fallback));
    lines.EndUpdate();
}

std::array<TColor, 16> CustomColorsFromLines(const TStrings &lines, TColor fallback)
{
    std::array<TColor, 16> colors;
    for (int i = 0; i < 16; ++i) {
        // Looks up ColorA to ColorP by name, so the order of the lines does not matter.
        std::string value = lines.Values(std::string("Color") + static_cast<char>('A' + i));
        // A missing or empty value means white, whereas an unreadable one takes the fallback.
        unsigned long long number = 0xFFFFFF;
        if (!value.empty() && !ParseHex(value, number))
            number = static_cast<unsigned>(fallback);
        colors[static_cast<std::size_t>(i)] = static_cast<TColor>(number & 0xFFFFFF);
    }
    return colors;
}

void CustomColorsToLines(const std::array<TColor, 16> &colors, TStrings &lines)
{
    lines.BeginUpdate();
    // Earlier contents are dropped, including lines with other names.
    lines.Clear();
    for (int i = 0; i < 16; ++i)
        lines.Add(std::string("Color") + static_cast<char>('A' + i) + "=" +
                  Hex6(static_cast<unsigned>(colors[static_cast<std::size_t>(i)])));
    lines.EndUpdate();
}

TColorItemLayout LayoutColorItem(TRect r, bool inEdit, bool showNames, bool isCustom, int textHeight)
{
    TColorItemLayout layout;
    layout.Fill = r;
    TRect s{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
    // In the list the swatch sits two pixels further right than in the edit part: 4 to 100 instead
    // of 2 to 98 for a row from 0 to 100.
    if (!inEdit) {
        s.Left += 2;
        s.Right += 2;
    }
    if (showNames) {
        // With names shown the swatch lies left of r, so the caller must leave room there: r.Left
        // 30 in the list gives 34 - 24 = 10, a swatch from 10 to 26.
        s.Left -= 24;
        s.Right = s.Left + 16;
    } else if (isCustom) {
        // Frees the right end for the dots; a named row needs no such cut, its swatch being
        // outside r.
        s.Right -= 20;
    }
    layout.Swatch = s;
    if (isCustom) {
        layout.Dots = true;
        for (int i = 0; i < 3; ++i) {
            // This is each dot's left edge. With r.Right at 100 the dots span 84 to 86, 88 to 90
            // and 92 to 94.
            int right = r.Right - 16 + 4 * i;
            layout.DotRects[static_cast<std::size_t>(i)] = {right, r.Bottom - 7, right + 2, r.Bottom - 4};
        }
    }
    if (showNames) {
        layout.Text = true;
        // A 13-pixel text in a 20-pixel row starts 3 pixels down.
        layout.TextAt = {r.Left + 2, r.Top + (r.Height() - textHeight) / 2};
    }
    return layout;
}

TColor SwatchBorderColor(TColor rgb)
{
    auto part = [&](int shift) { return (static_cast<unsigned>(rgb) >> shift) & 0xFF; };
    // One channel above 0x80 is enough for the grey border: 0x000080 gets black, 0x0000FF grey.
    return (part(0) <= 0x80 && part(8) <= 0x80 && part(16) <= 0x80) ? 0x000000 : 0x808080;
}

} // namespace corvale
