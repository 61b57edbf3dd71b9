#pragma once
// Visual styles: whether one is in force, and the few drawing and metric calls
// of the themed looks. Tests and the classic rendering switch styles off for
// the whole process; every themed look then falls back to its plain drawing.
#include <windows.h>
#include <uxtheme.h>

#include "base/Color.h"
#include "base/Geometry.h"

#include <map>
#include <string>

namespace corvale {

class TThemeServices {
public:
    TThemeServices() = default;
    TThemeServices(const TThemeServices &) = delete;
    TThemeServices &operator=(const TThemeServices &) = delete;
    ~TThemeServices();

    // The system can draw visual styles at all.
    bool ThemesAvailable() const;
    // A visual style is active for this program and not switched off.
    bool ThemesEnabled() const;

    // Turns visual styles off (or back on) for this process, native controls included.
    void SetVisualStylesOff(bool off);
    bool VisualStylesOff() const { return off_; }

    // Drops the open theme handles (after WM_THEMECHANGED).
    void UpdateThemes();

    // The theme data of a class such as L"BUTTON" or L"spin"; nullptr while
    // styles are not enabled. Handles are cached until UpdateThemes.
    HTHEME Theme(const wchar_t *className);

    bool DrawElement(HDC dc, const wchar_t *className, int part, int state, const TRect &r,
                     const TRect *clip = nullptr);
    bool DrawText(HDC dc, const wchar_t *className, int part, int state, const std::string &text, DWORD flags,
                  const TRect &r);
    bool GetColor(const wchar_t *className, int part, int state, int property, TColor &color);
    bool GetPartSize(HDC dc, const wchar_t *className, int part, int state, TSize &size);
    // The content rectangle of a part drawn in bounds; bounds when styles are off.
    TRect ContentRect(HDC dc, const wchar_t *className, int part, int state, const TRect &bounds);
    bool HasTransparentParts(const wchar_t *className, int part, int state);
    // Paints the parent's background behind a themed child.
    void DrawParentBackground(HWND wnd, HDC dc, const TRect *r);

private:
    bool off_ = false;
    std::map<std::wstring, HTHEME> themes_;
};

// The one instance of the process.
TThemeServices &ThemeServices();

} // namespace corvale
