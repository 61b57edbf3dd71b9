/*
 * Wraps the uxtheme calls behind one shared object. Methods that need a theme handle get it from
 * Theme, which gives nullptr while styles are off; they then return false, or the bounds
 * unchanged, and the caller can draw plainly. Opened handles are cached by class name, and
 * UpdateThemes has to empty the cache when the visual style changes.
 */
#include "framework/ThemeServices.h"

#include "framework/Graphics.h"

#include <vector>

namespace corvale {

TThemeServices &ThemeServices()
{
    static TThemeServices instance;
    return instance;
}

TThemeServices::~TThemeServices() { UpdateThemes(); }

bool TThemeServices::ThemesAvailable() const
{
    // Evaluated once per process. A library loaded here is never released, so it stays loaded for
    // later calls.
    static const bool available = GetModuleHandleA("uxtheme.dll") != nullptr || LoadLibraryA("uxtheme.dll");
    return available;
}

bool TThemeServices::ThemesEnabled() const
{
    return !off_ && ThemesAvailable() && IsThemeActive() && IsAppThemed();
}

void TThemeServices::SetVisualStylesOff(bool off)
{
    // Setting the same value again keeps the cached handles open.
    if (off == off_)
        return;
    off_ = off;
    UpdateThemes();
    if (ThemesAvailable())
        SetThemeAppProperties(off ? 0 : STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS | STAP_ALLOW_WEBCONTENT);
}

void TThemeServices::UpdateThemes()
{
    for (auto &[name, theme] : themes_)
        if (theme)
            CloseThemeData(theme);
    themes_.clear();
}

HTHEME TThemeServices::Theme(const wchar_t *className)
{
    // Tested before the cache, so a handle opened earlier is not given out once styles are
    // disabled.
    if (!ThemesEnabled())
        return nullptr;
    auto it = themes_.find(className);
    if (it != themes_.end())
        return it->second;
    HTHEME theme = OpenThemeData(nullptr, className);
    // A failed open is stored too, so a class without theme data is not tried again until
    // UpdateThemes.
    themes_.emplace(className, theme);
    return theme;
}

bool TThemeServices::DrawElement(HDC dc, const wchar_t *className, int part, int state, const TRect &r,
                                 const TRect *clip)
{
    HTHEME theme = Theme(className);
    if (!theme)
        return false;
    RECT rc = ToRECT(r);
    RECT cl = clip ? ToRECT(*clip) : RECT{};
    // Without a clip the call must get nullptr: the empty rectangle in cl would clip everything
    // away.
    return SUCCEEDED(DrawThemeBackground(theme, dc, part, state, &rc, clip ? &cl : nullptr));
}

bool TThemeServices::DrawText(HDC dc, const wchar_t *className, int part, int state, const std::string &text,
                              DWORD flags, const TRect &r)
{
    HTHEME theme = Theme(className);
    if (!theme)
        return false;
    // This first call only measures. The length is passed explicitly, so n leaves out a
    // terminator: "OK" gives n = 2 and a buffer of 3. The extra element also keeps the buffer
    // non-empty for empty text, where n is 0.
    int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::vector<wchar_t> wide(static_cast<std::size_t>(n) + 1);
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    RECT rc = ToRECT(r);
    return SUCCEEDED(DrawThemeText(theme, dc, part, state, wide.data(), n, flags, 0, &rc));
}

bool TThemeServices::GetColor(const wchar_t *className, int part, int state, int property, TColor &color)
{
    HTHEME theme = Theme(className);
    COLORREF c = 0;
    // On failure the caller's color is left as it was, so it can be preset with a default.
    if (!theme || FAILED(GetThemeColor(theme, part, state, property, &c)))
        return false;
    color = static_cast<TColor>(c);
    return true;
}

bool TThemeServices::GetPartSize(HDC dc, const wchar_t *className, int part, int state, TSize &size)
{
    HTHEME theme = Theme(className);
    SIZE s{};
    // TS_TRUE with no rectangle asks for the part's own size, not one stretched to fit a
    // destination.
    if (!theme || FAILED(GetThemePartSize(theme, dc, part, state, nullptr, TS_TRUE, &s)))
        return false;
    size = TSize{s.cx, s.cy};
    return true;
}

TRect TThemeServices::ContentRect(HDC dc, const wchar_t *className, int part, int state, const TRect &bounds)
{
    HTHEME theme = Theme(className);
    RECT rc = ToRECT(bounds), content{};
    if (!theme || FAILED(GetThemeBackgroundContentRect(theme, dc, part, state, &rc, &content)))
        return bounds;
    return ToTRect(content);
}

bool TThemeServices::HasTransparentParts(const wchar_t *className, int part, int state)
{
    HTHEME theme = Theme(className);
    // No theme counts as not transparent. When this is true, the parent's background shows through
    // and should be painted first, as DrawParentBackground does.
    return theme && IsThemeBackgroundPartiallyTransparent(theme, part, state);
}

void TThemeServices::DrawParentBackground(HWND wnd, HDC dc, const TRect *r)
{
    if (!ThemesEnabled())
        return;
    RECT rc = r ? ToRECT(*r) : RECT{};
    // A null rectangle means the child's whole client area.
    DrawThemeParentBackground(wnd, dc, r ? &rc : nullptr);
}

} // namespace corvale
