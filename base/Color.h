#pragma once
// TColor: a 32-bit colour, either an RGB value (red in the low byte, written
// $BBGGRR) or a system colour ($FF000000 plus the window system's colour index).
// Every colour routine resolves system colours first, through one resolver that
// the Windows builds point at GetSysColor and tests pin to fixed values.
#include <cstdint>
#include <functional>

namespace corvale {

using TColor = std::int32_t;

constexpr TColor SysColor(int index)
{
    return static_cast<TColor>(0xFF000000u | static_cast<std::uint32_t>(index));
}

// System colour indexes (COLOR_* of the window system).
constexpr int COLOR_INDEX_SCROLLBAR = 0, COLOR_INDEX_BACKGROUND = 1, COLOR_INDEX_ACTIVECAPTION = 2,
              COLOR_INDEX_INACTIVECAPTION = 3, COLOR_INDEX_MENU = 4, COLOR_INDEX_WINDOW = 5,
              COLOR_INDEX_WINDOWFRAME = 6, COLOR_INDEX_MENUTEXT = 7, COLOR_INDEX_WINDOWTEXT = 8,
              COLOR_INDEX_CAPTIONTEXT = 9, COLOR_INDEX_ACTIVEBORDER = 10, COLOR_INDEX_INACTIVEBORDER = 11,
              COLOR_INDEX_APPWORKSPACE = 12, COLOR_INDEX_HIGHLIGHT = 13, COLOR_INDEX_HIGHLIGHTTEXT = 14,
              COLOR_INDEX_BTNFACE = 15, COLOR_INDEX_BTNSHADOW = 16, COLOR_INDEX_GRAYTEXT = 17,
              COLOR_INDEX_BTNTEXT = 18, COLOR_INDEX_INACTIVECAPTIONTEXT = 19, COLOR_INDEX_BTNHIGHLIGHT = 20,
              COLOR_INDEX_3DDKSHADOW = 21, COLOR_INDEX_3DLIGHT = 22, COLOR_INDEX_INFOTEXT = 23,
              COLOR_INDEX_INFOBK = 24, COLOR_INDEX_HOTLIGHT = 26, COLOR_INDEX_GRADIENTACTIVECAPTION = 27,
              COLOR_INDEX_GRADIENTINACTIVECAPTION = 28, COLOR_INDEX_MENUHILIGHT = 29,
              COLOR_INDEX_MENUBAR = 30;
constexpr int SYS_COLOR_COUNT = 31;

constexpr TColor clScrollBar = SysColor(COLOR_INDEX_SCROLLBAR);
constexpr TColor clBackground = SysColor(COLOR_INDEX_BACKGROUND);
constexpr TColor clActiveCaption = SysColor(COLOR_INDEX_ACTIVECAPTION);
constexpr TColor clInactiveCaption = SysColor(COLOR_INDEX_INACTIVECAPTION);
constexpr TColor clMenu = SysColor(COLOR_INDEX_MENU);
constexpr TColor clWindow = SysColor(COLOR_INDEX_WINDOW);
constexpr TColor clWindowFrame = SysColor(COLOR_INDEX_WINDOWFRAME);
constexpr TColor clMenuText = SysColor(COLOR_INDEX_MENUTEXT);
constexpr TColor clWindowText = SysColor(COLOR_INDEX_WINDOWTEXT);
constexpr TColor clCaptionText = SysColor(COLOR_INDEX_CAPTIONTEXT);
constexpr TColor clActiveBorder = SysColor(COLOR_INDEX_ACTIVEBORDER);
constexpr TColor clInactiveBorder = SysColor(COLOR_INDEX_INACTIVEBORDER);
constexpr TColor clAppWorkSpace = SysColor(COLOR_INDEX_APPWORKSPACE);
constexpr TColor clHighlight = SysColor(COLOR_INDEX_HIGHLIGHT);
constexpr TColor clHighlightText = SysColor(COLOR_INDEX_HIGHLIGHTTEXT);
constexpr TColor clBtnFace = SysColor(COLOR_INDEX_BTNFACE);
constexpr TColor clBtnShadow = SysColor(COLOR_INDEX_BTNSHADOW);
constexpr TColor clGrayText = SysColor(COLOR_INDEX_GRAYTEXT);
constexpr TColor clBtnText = SysColor(COLOR_INDEX_BTNTEXT);
constexpr TColor clInactiveCaptionText = SysColor(COLOR_INDEX_INACTIVECAPTIONTEXT);
constexpr TColor clBtnHighlight = SysColor(COLOR_INDEX_BTNHIGHLIGHT);
constexpr TColor cl3DDkShadow = SysColor(COLOR_INDEX_3DDKSHADOW);
constexpr TColor cl3DLight = SysColor(COLOR_INDEX_3DLIGHT);
constexpr TColor clInfoText = SysColor(COLOR_INDEX_INFOTEXT);
constexpr TColor clInfoBk = SysColor(COLOR_INDEX_INFOBK);
constexpr TColor clHotLight = SysColor(COLOR_INDEX_HOTLIGHT);

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// RGB values, $BBGGRR.
constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF;

constexpr TColor RGBColor(int r, int g, int b)
{
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
// Names in parentheses so that the window system's macros of the same names
// (which do the same) do not expand inside these definitions.
constexpr int(GetRValue)(TColor c) { return c & 0xFF; }
constexpr int(GetGValue)(TColor c) { return (c >> 8) & 0xFF; }
constexpr int(GetBValue)(TColor c) { return (c >> 16) & 0xFF; }
constexpr bool IsSysColor(TColor c) { return (static_cast<std::uint32_t>(c) & 0xFF000000u) == 0xFF000000u; }

// Looks up a system colour index; returns $BBGGRR.
using TSysColorResolver = std::function<TColor(int index)>;

// Installs the resolver (an empty function restores the built-in classic table)
// and returns the previous one.
TSysColorResolver SetSysColorResolver(TSysColorResolver resolver);

// The classic Windows scheme, used when nothing else is installed and by tests
// that pin system colours.
TColor ClassicSysColor(int index);

// An RGB value for any colour: system colours resolved, clNone and clDefault
// given as black, any other high byte dropped.
TColor ColorToRGB(TColor color);

} // namespace corvale
