#pragma once
// The colour combo box's rules: its colour table (Default, the sixteen
// standard colours, the twenty-five system colours, Custom), the names a
// control may give its entries (TFcColorNames), which entries the list holds,
// which entry a colour selects, the custom colours' text form and the layout
// of a drawn item.
#include "base/Color.h"
#include "base/Geometry.h"
#include "framework/logic/Strings.h"

#include <array>
#include <string>
#include <vector>

namespace corvale {

struct TColorEntry {
    const char *Name;     // as displayed
    const char *Property; // the published name of its ColorNames entry
    TColor Color;
};

constexpr int StandardColorCount = 16;
constexpr int SystemColorCount = 25;
extern const std::array<TColorEntry, StandardColorCount> StandardColors;
extern const std::array<TColorEntry, SystemColorCount> SystemColors;
inline constexpr const char *DefaultColorName = "Default";
inline constexpr const char *CustomColorName = "Custom";

// Which optional entries the list shows.
struct TColorListShape {
    bool ShowDefault = true;
    bool ShowSystem = true;
    bool ShowCustom = true;

    int Count() const { return (ShowDefault ? 1 : 0) + StandardColorCount + (ShowSystem ? SystemColorCount : 0) +
                               (ShowCustom ? 1 : 0); }
    int StandardIndex(int i) const { return (ShowDefault ? 1 : 0) + i; }
    int SystemIndex(int i) const { return ShowSystem ? StandardIndex(StandardColorCount) + i : -1; }
    int DefaultIndex() const { return ShowDefault ? 0 : -1; }
    int CustomIndex() const { return ShowCustom ? Count() - 1 : -1; }
};

// Tells the combo box that owns a set of names to rename one of its items.
class IColorNamesOwner {
public:
    virtual ~IColorNamesOwner() = default;
    virtual void RenameColorItem(int index, const std::string &name) = 0;
};

// The display names of a colour combo box's entries. A new set has empty
// names; InitFromTable gives it the table's.
class TFcColorNames {
public:
    TFcColorNames() = default;
    explicit TFcColorNames(IColorNamesOwner *owner) : FOwner(owner) {}
    TFcColorNames(const TFcColorNames &other) { Assign(other); }
    TFcColorNames &operator=(const TFcColorNames &other)
    {
        Assign(other);
        return *this;
    }

    void InitFromTable();
    // The owner's Show flags, mirrored.
    TColorListShape Shape;

    const std::string &Default() const { return FDefault; }
    void SetDefault(const std::string &name);
    const std::string &Custom() const { return FCustom; }
    void SetCustom(const std::string &name);
    const std::string &Standard(int i) const { return FStandard.at(static_cast<std::size_t>(i)); }
    void SetStandard(int i, const std::string &name);
    const std::string &System(int i) const { return FSystem.at(static_cast<std::size_t>(i)); }
    void SetSystem(int i, const std::string &name);
    // By the published names ("Black", "DkShadow3D", "Custom", ...); false
    // for a name that is none of them.
    bool Set(const std::string &property, const std::string &name);
    std::string Get(const std::string &property) const;

    // Standard names always; system, Default and Custom names only where
    // this set's Shape shows them (Default and Custom without renaming).
    void Assign(const TFcColorNames &source);
    // The name of list entry `index` under this set's Shape.
    std::string ItemName(int index) const;

private:
    void Rename(int index, const std::string &name);

    IColorNamesOwner *FOwner = nullptr;
    std::string FDefault;
    std::string FCustom;
    std::array<std::string, StandardColorCount> FStandard;
    std::array<std::string, SystemColorCount> FSystem;
};

struct TColorItem {
    std::string Name;
    TColor Color;
};
// The list's entries in order.
std::vector<TColorItem> BuildColorItems(const TFcColorNames &names, const TColorListShape &shape,
                                        TColor defaultColor, TColor customColor);

// The entry a colour selects: the first holding it, else the last (the
// Custom entry, which then takes the colour); -1 for an empty list.
int ColorItemFor(const std::vector<TColor> &colors, TColor color, bool &custom);

// CustomColor as stored: -1 is kept as 0.
inline TColor StoredCustomColor(TColor color) { return color == -1 ? 0 : color; }

// A custom-colour line "name=value": the value read as hexadecimal (text
// that is no hexadecimal number gives `fallback`), kept to 24 bits and
// written back as six upper-case digits.
std::string NormalizeCustomColorLine(const std::string &line, TColor fallback);
void NormalizeCustomColors(TStrings &lines, TColor fallback);
// The colour dialog's sixteen custom colours from lines "ColorA=..." to
// "ColorP=..." (missing ones white), and back.
std::array<TColor, 16> CustomColorsFromLines(const TStrings &lines, TColor fallback);
void CustomColorsToLines(const std::array<TColor, 16> &colors, TStrings &lines);

// The layout of one drawn item, from the item rectangle the system gives.
struct TColorItemLayout {
    TRect Fill;     // filled with the item's background
    TRect Swatch;   // filled with the colour, outlined
    bool Dots = false;
    std::array<TRect, 3> DotRects{}; // the Custom entry's three dots
    bool Text = false;
    TPoint TextAt{};
};
TColorItemLayout LayoutColorItem(TRect itemRect, bool inEdit, bool showNames, bool isCustom, int textHeight);
// The swatch's one-pixel border: black for a dark colour, grey for a light one.
TColor SwatchBorderColor(TColor rgb);

} // namespace corvale
