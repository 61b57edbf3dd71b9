#pragma once
// Whether the picture of one of the program's windows shows that window, by
// pixels whose colour the window itself sets: the chrome of the dialogs and
// tool windows (the white title strip, the close button, the footer), and
// the main window's status bar. A picture read from the wrong place, or
// before the window painted, shows none of them where they belong.
#include "support/win32/Painting.h"

#include "app/MainForm.h"
#include "app/dialogs/DialogChrome.h"
#include "controls/FcStatusPane.h"
#include "controls/logic/StatusBarLogic.h"
#include "framework/Bitmap.h"

#include <gtest/gtest.h>

namespace corvale::test {

// Whether the picture, read by ShownWindowImage from Window, shows Colour at
// the point At of Part's client area.
inline ::testing::AssertionResult ShowsAt(const TBitmap &Picture, TWinControl &Window, TControl &Part,
                                          TPoint At, TColor Colour, const char *Name)
{
    RECT window{};
    GetWindowRect(Window.Handle(), &window);
    const RECT area = ShownWindowArea(Window.Handle());
    const TPoint Screen = Part.ClientToScreen(At);
    const int X = Screen.X - window.left - area.left, Y = Screen.Y - window.top - area.top;
    const TColor Seen = Picture.PixelColor(X, Y);
    if (Seen == ColorToRGB(Colour))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Name << " at (" << X << ", " << Y << ") of the picture shows "
                                         << ColorText(Seen) << ", not " << ColorText(ColorToRGB(Colour));
}

// The dialogs' chrome, where the window has it.
inline ::testing::AssertionResult ShowsChrome(const TBitmap &Picture, TWinControl &Window,
                                              const TDialogChrome &Chrome)
{
    if (TFcPanel *Title = Chrome.paTitle) {
        // Above the title's line of text.
        if (auto Shown =
                ShowsAt(Picture, Window, *Title, {Title->Width() / 2, 2}, clWhite, "the title strip");
            !Shown)
            return Shown;
    }
    if (TFcToolButton *Close = Chrome.tbClose) {
        // Left of its centred "X".
        if (auto Shown = ShowsAt(Picture, Window, *Close, {3, Close->Height() / 2}, ChromeCloseColor,
                                 "the close button");
            !Shown)
            return Shown;
    }
    if (TFcPanel *Footer = Chrome.paFooter) {
        // Below and left of the footer's buttons.
        if (auto Shown =
                ShowsAt(Picture, Window, *Footer, {2, Footer->Height() - 3}, Footer->Color(), "the footer");
            !Shown)
            return Shown;
    }
    return ::testing::AssertionSuccess();
}

// The main window's clock pane in its fill colour, left of its caption.
inline ::testing::AssertionResult ShowsMainWindow(const TBitmap &Picture, TfmMain &Main)
{
    TFcCustomStatusPane &Pane = *Main.FcClockStatus1;
    const TRect Interior =
        PaneInteriorRect(Pane.ClientRect(), static_cast<int>(Pane.FrameStyle()), Pane.BorderWidth(), false);
    return ShowsAt(Picture, Main, Pane, {Interior.Left + 1, Pane.Height() / 2}, Pane.FillColor(),
                   "the clock pane");
}

} // namespace corvale::test
