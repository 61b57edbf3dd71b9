#pragma once
// System queries shared by the controls: the display's colour depth, rotated
// fonts and font metrics, the Windows version, monitor work areas and the
// version of the common-controls library.
#include "base/Versions.h"
#include "framework/Graphics.h"
#include "framework/WinControl.h"

#include <cstdint>
#include <functional>

namespace corvale {

// Whether the display shows more than 256 colours (the glyph and tab shading
// needs them). The question goes through a seam: the virtual display of the
// tests always has 24-bit colour, so they install their own answer.
bool IsHighColorDisplay();
using THighColorQuery = std::function<bool()>;
// Installs a query (none restores the system's) and returns the previous one.
THighColorQuery SetHighColorQuery(THighColorQuery query);
// A new font like `font` turned by angle degrees; the caller deletes it.
HFONT MakeAngledFont(TFont &font, int angle);
// The same turned by tenths of a degree.
HFONT MakeTurnedFont(TFont &font, int tenths);
// Whether a font is TrueType (only such a font turns). Under Wine every face
// resolves to one TrueType font, so tests reach the fallback to "Verdana"
// through this seam.
bool IsTrueTypeFont(TFont &font);
using TTrueTypeQuery = std::function<bool(TFont &font)>;
// Installs a query (none restores the system's) and returns the previous one.
TTrueTypeQuery SetTrueTypeQuery(TTrueTypeQuery query);
// Character cell height on the screen plus 2.
int GetFontHeight(TFont &font);
// Mean width of the 52 Latin letters, rounded half to even.
int GetAvgCharWidth(TFont &font);
bool IsWindowsVersion(int code);
// The lines one notch of the mouse wheel scrolls (SPI_GETWHEELSCROLLLINES;
// WHEEL_PAGESCROLL for a page), 3 when the system does not say.
unsigned WheelScrollLines();

TRect GetMonitorWorkArea(HWND wnd);
TRect GetMonitorWorkArea(TWinControl *control);
int GetMonitorWorkAreaWidth(HWND wnd);
int GetMonitorWorkAreaWidth(TWinControl *control);
TRect GetMonitorWorkRect(HMONITOR monitor);
TRect GetMonitorRect(HMONITOR monitor);

// The file version of comctl32.dll read when the library started (0 when it
// could not be read); compare MajorMinorOf(it) with $40046 or $60000.
std::uint64_t ComCtlVersion();
// The file version of any module on the search path, 0 when it has none.
std::uint64_t ReadFileVersion(const char *fileName);

// Program start and end of the control library: the common-controls version
// before any control exists, COM for the user-interface thread (given up at
// the end if it was set up).
void InitControlLibrary();
void DoneControlLibrary();
// COM for the user-interface thread, which the shell's dialogs and help
// need. Its set-up makes a hidden window of its own, so the program asks for
// it once its own window has been painted. A second call does nothing.
void InitUserInterfaceCom();

} // namespace corvale
