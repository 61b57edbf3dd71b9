/*
 * Builds a form holding one page control with two sheets and gives tests the means to paint it,
 * aim mouse messages at it and compare colours. MainWindow sets everything up between BeginLoading
 * and EndLoading, then creates the handle and settles the layout, so tab rectangles can be used at
 * once. Its handlers write each change into log as text, which tests read back or replace with
 * handlers of their own.
 */
#pragma once
// Page controls on real windows with classic colours: the main window's
// configuration, helpers to paint, click and count events.
#include "support/win32/ControlFixture.h"

#include "controls/FcPageControl.h"
#include "controls/FcTabScroller.h"
#include "framework/Builder.h"

#include <cstdio>
#include <string>
#include <vector>

namespace corvale::test {

class TabsTest : public FrameworkTest {
protected:
    static inline const TColor Face = ClassicSysColor(COLOR_INDEX_BTNFACE);
    static inline const TColor Shadow = ClassicSysColor(COLOR_INDEX_BTNSHADOW);
    static inline const TColor HighlightBar = ClassicSysColor(COLOR_INDEX_HIGHLIGHT);

    static LPARAM At(int x, int y) { return MAKELPARAM(x, y); }
    static LPARAM At(TPoint p) { return MAKELPARAM(p.X, p.Y); }
    // Colours are compared as text so that a failure prints them readably. The mask keeps the low
    // 24 bits: 0xA65300 becomes "$A65300".
    static std::string Hex(TColor c)
    {
        char buf[16];
        std::snprintf(buf, sizeof buf, "$%06X", static_cast<unsigned>(ColorToRGB(c)) & 0xFFFFFFu);
        return buf;
    }
    // The control as painted into its off-screen bitmap (no children).
    static TBitmap &PaintOnly(TFcCustomTabControl &c)
    {
        TBitmap scratch(c.Width(), c.Height());
        SendMessageA(c.Handle(), WM_PAINT, reinterpret_cast<WPARAM>(scratch.Canvas().Handle()), 0);
        // The result is the control's own buffer, not scratch, so the reference outlives this call
        // but not the control.
        return c.PaintBuffer();
    }
    // Shows a form and waits (bounded) until it is the foreground window.
    static void ShowInFront(TForm &form)
    {
        form.Show();
        SetForegroundWindow(form.Handle());
        // At most 100 rounds of 10 ms, about a second. Running out is not reported, so a test that
        // depends on the foreground has to check it.
        for (int i = 0; i < 100 && GetForegroundWindow() != form.Handle(); ++i) {
            Pump();
            Sleep(10);
        }
        Pump();
    }
    // Right and Bottom are exclusive, and each match adds the comparison's 1.
    static int CountColor(TBitmap &bmp, const TRect &r, TColor color)
    {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                n += bmp.PixelColor(x, y) == ColorToRGB(color);
        return n;
    }

    // The main window's page control: Arial 13 pixels, top single-slant tabs,
    // caption colours $A65300 and $505050, no focus rectangle, no shadow.
    struct MainWindow {
        TForm form{nullptr};
        TFcPageControl *pc = nullptr;
        TFcTabSheet *events = nullptr, *accounts = nullptr;
        std::vector<std::string> log;

        explicit MainWindow(int width = 402, bool load = true)
        {
            form.SetBounds(0, 0, width, 200);
            form.Font().SetName("Arial");
            form.Font().SetHeight(-13);
            if (load)
                form.BeginLoading();
            pc = Place<TFcPageControl>(&form, Bounds(0, 0, width, 200), [&](TFcPageControl &p) {
                p.SetAlign(alClient);
                p.TextColors().SetSelected(0xA65300);
                p.TextColors().SetUnselected(0x505050);
                p.SetShowFocusRect(false);
                p.SetShowShadow(false);
            });
            events = Place<TFcTabSheet>(pc, Bounds(0, 0, 10, 10), [&](TFcTabSheet &s) {
                s.SetCaption("Events");
                s.SetHelpContext(12);
            });
            accounts = Place<TFcTabSheet>(pc, Bounds(0, 0, 10, 10), [&](TFcTabSheet &s) {
                s.SetCaption("&User Accounts");
                s.SetHelpContext(14);
            });
            // The active page and the default differ on purpose: after loading, the default is the
            // one shown.
            pc->SetActivePage(accounts);
            pc->SetActivePageDefault(events);
            // The handlers capture this, so a MainWindow must stay where it was built and not be
            // copied or moved. They are set before EndLoading, so changes made there are logged
            // too.
            pc->OnChanging = [this](TObject *, int i, bool &) {
                log.push_back("changing " + std::to_string(i));
            };
            pc->OnChange = [this](TObject *) { log.push_back("change " + std::to_string(pc->TabIndex())); };
            if (load)
                form.EndLoading();
            form.HandleNeeded();
            pc->UpdateLayout();
        }
    };
};

} // namespace corvale::test
