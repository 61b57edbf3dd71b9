#pragma once
// A list row's display style (colour, bold, italic and, for event rows,
// underline and strike-out) put on the font a row is drawn with.
#include "framework/Graphics.h"
#include "model/AppSettings.h"

namespace corvale {

enum class TStyleLines { Drawn, Ignored };

inline void ApplyListItemStyle(TFont &Font, const TListItemStyle &Style, TStyleLines Lines = TStyleLines::Drawn)
{
    Font.SetColor(static_cast<TColor>(Style.Color));
    TFontStyles Styles;
    if (Style.Bold)
        Styles.Include(fsBold);
    if (Style.Italic)
        Styles.Include(fsItalic);
    if (Lines == TStyleLines::Drawn && Style.Underline)
        Styles.Include(fsUnderline);
    if (Lines == TStyleLines::Drawn && Style.Strikeout)
        Styles.Include(fsStrikeOut);
    Font.SetStyle(Styles);
}

} // namespace corvale
