// The framed date-time picker under Wine with classic colours: OnChange only
// from the user, the format across window re-creation, the calendar colours
// sent with every window, the dropped-down calendar's style and size, the
// framed look and the flat drop button.
#include "support/win32/ControlFixture.h"

#include "controls/FcDateTimePicker.h"
#include "framework/Builder.h"

#include <commctrl.h>

#include <string>
#include <vector>

using namespace corvale;
using corvale::test::FrameworkTest;

namespace {

class PickerTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 400, 300);
    }
    void TearDown() override
    {
        form.reset();
        FrameworkTest::TearDown();
    }
    void Show()
    {
        form->Show();
        Pump();
    }
    static std::string WindowText(HWND wnd)
    {
        char buf[256] = {};
        GetWindowTextA(wnd, buf, sizeof buf);
        return buf;
    }
    // A click on the drop button drops the calendar and a second one closes it.
    static void ClickDropButton(TFcDateTimePicker &p)
    {
        // The client rectangle starts at 0, 0, so Right and Bottom are its width and height; 5
        // pixels in from the right edge and half-way down lies on the drop button.
        TRect c = p.ClientRect();
        LPARAM at = MAKELPARAM(c.Right - 5, c.Bottom / 2);
        // Both messages are queued before Pump runs, so the release is already waiting when the
        // press is handled.
        PostMessageA(p.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageA(p.Handle(), WM_LBUTTONUP, 0, at);
        Pump();
    }
    // A pixel of the window, frame included, as the screen shows it.
    static TColor WindowPixel(TWinControl &c, int x, int y)
    {
        HWND wnd = c.Handle();
        // RDW_UPDATENOW paints before the call returns and RDW_FRAME takes in the non-client area,
        // so the pixel read below shows the current state and not an earlier one.
        RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
        // A window DC has its origin at the window's outer corner, so x = 0 is the outermost line
        // of the frame; a client DC would start inside it.
        HDC dc = GetWindowDC(wnd);
        COLORREF px = GetPixel(dc, x, y);
        ReleaseDC(wnd, dc);
        return static_cast<TColor>(px);
    }
    static TSize WindowSize(HWND wnd)
    {
        RECT r;
        GetWindowRect(wnd, &r);
        return {r.right - r.left, r.bottom - r.top};
    }

    std::unique_ptr<TForm> form;
};

} // namespace

TEST_F(PickerTest, OnlyTheUserFiresOnChange)
{
    int changes = 0;
    auto *p = Place<TFcDateTimePicker>(form.get(), Bounds(10, 10, 150, 22), [&](TFcDateTimePicker &d) {
        d.SetFormat("dd/MM/yyyy");
        // Day 36526 is 1 January 2000 and the fraction .25 is six in the morning. The fraction is
        // there to show whether SetDate leaves the time alone.
        d.SetDateTime(36526.25);
        d.OnChange = [&](TObject *) { ++changes; };
    });
    Show();
    // Only the whole days are replaced: 36526.25 becomes 36530.25, four days on, which the window
    // shows as 05/01/2000.
    p->SetDate(36530.0);
    Pump();
    EXPECT_EQ(changes, 0) << "a date set by the program";
    EXPECT_DOUBLE_EQ(p->DateTime(), 36530.25) << "the time of day stays";
    EXPECT_EQ(WindowText(p->Handle()), "05/01/2000");
    // A click selects the day field; Up steps it.
    PostMessageA(p->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 8));
    PostMessageA(p->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(8, 8));
    Pump();
    PostMessageA(p->Handle(), WM_KEYDOWN, VK_UP, 1);
    // The two top bits of the key data mark a key that was down and is now released; the low word
    // is the repeat count of 1.
    PostMessageA(p->Handle(), WM_KEYUP, VK_UP, 0xC0000001);
    Pump();
    EXPECT_EQ(changes, 1) << "a day stepped by the user";
    // One step up from day 36530 is 36531. Date gives the whole day without the .25 that DateTime
    // carries.
    EXPECT_DOUBLE_EQ(p->Date(), 36531.0);
}

TEST_F(PickerTest, FormatAndCalendarColoursOutliveTheWindow)
{
    auto *p = Place<TFcDateTimePicker>(form.get(), Bounds(10, 10, 150, 22), [](TFcDateTimePicker &d) {
        d.SetFormat("yyyy-MM-dd");
        d.CalColors().SetTitleBackColor(clRed);
        d.SetDateTime(36526.0);
        // Format, colour and date are thus all set before there is a window, so the control has to
        // keep them and apply them when the window is made.
        EXPECT_FALSE(d.HandleAllocated()) << "no window made while the form is built";
    });
    Show();
    HWND first = p->Handle();
    // The lambda asks for p->Handle() at each use, so the same checks serve the first window and
    // the one that replaces it.
    auto check = [&](const char *what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(WindowText(p->Handle()), "2000-01-01");
        EXPECT_EQ(SendMessageA(p->Handle(), DTM_GETMCCOLOR, MCSC_TITLEBK, 0), static_cast<LRESULT>(clRed));
        // This colour was not set by the test: the default must be sent to the window as well.
        EXPECT_EQ(SendMessageA(p->Handle(), DTM_GETMCCOLOR, MCSC_TRAILINGTEXT, 0), static_cast<LRESULT>(clGray));
    };
    check("first window");
    p->SetFrameVisible(true);
    // If the handle had stayed the same, the second round of checks would prove nothing about
    // re-creation, so the test stops here.
    ASSERT_NE(p->Handle(), first) << "FrameVisible makes the window again";
    check("window made again");
    // A colour changed while the window exists has to reach it too, not just the ones kept for
    // creation.
    p->CalColors().SetBackColor(clYellow);
    EXPECT_EQ(SendMessageA(p->Handle(), DTM_GETMCCOLOR, MCSC_BACKGROUND, 0), static_cast<LRESULT>(clYellow));
}

TEST_F(PickerTest, TheDroppedCalendarTakesItsSettingsAndDoesNotGrow)
{
    auto *p = Place<TFcDateTimePicker>(form.get(), Bounds(10, 10, 150, 22), [](TFcDateTimePicker &d) {
        d.SetFrameVisible(true);
        d.SetFirstDayOfWeek(dowWednesday);
    });
    Show();
    std::vector<TSize> sizes;
    // Three rounds, because a width added at each drop would show as a difference between the
    // sizes.
    for (int i = 0; i < 3; ++i) {
        ClickDropButton(*p);
        ASSERT_TRUE(p->DroppedDown());
        // The calendar is asked for anew in each round, while it is dropped, since the handle of
        // an earlier drop may no longer be valid.
        HWND cal = p->CalendarHandle();
        ASSERT_NE(cal, nullptr);
        sizes.push_back(WindowSize(cal));
        LONG style = GetWindowLongA(cal, GWL_STYLE);
        EXPECT_TRUE(style & MCS_NOTODAY) << "no today line by default";
        EXPECT_TRUE(style & MCS_NOTODAYCIRCLE) << "no today circle by default";
        EXPECT_FALSE(style & MCS_WEEKNUMBERS);
        // The control counts weekdays from Monday as 0, so Wednesday is 2. The low word holds the
        // day; the high word is a separate flag and is cut off.
        EXPECT_EQ(LOWORD(SendMessageA(cal, MCM_GETFIRSTDAYOFWEEK, 0, 0)), 2);
        ClickDropButton(*p);
        EXPECT_FALSE(p->DroppedDown());
    }
    EXPECT_EQ(sizes[1], sizes[0]) << "dropping again does not widen the calendar";
    EXPECT_EQ(sizes[2], sizes[0]);
    // The width measured above includes 4 extra pixels. They are taken off here and added back for
    // each column in the sum below.
    const TSize month{sizes[0].cx - 4, sizes[0].cy};

    p->SetDropColumns(2);
    p->SetShowWeekNumbers(true);
    p->SetShowToday(true);
    ClickDropButton(*p);
    HWND cal = p->CalendarHandle();
    HDC dc = GetDC(cal);
    // The week-number column is measured in the picker's font, so that font is selected for the
    // measurement and the old one put back before the DC is released.
    HGDIOBJ old = SelectObject(dc, p->Font().Handle());
    SIZE text{};
    GetTextExtentPoint32A(dc, " 33   ", 6, &text);
    SelectObject(dc, old);
    ReleaseDC(cal, dc);
    // With a single calendar of 180 pixels and a text of 30, month.cx is 176 and the expected
    // width is 2 * (176 + 4 + 30) = 420. The height does not change, as the columns stand side by
    // side.
    EXPECT_EQ(WindowSize(cal), (TSize{2 * (month.cx + 4 + text.cx), month.cy}))
        << "two columns, each widened by the week numbers";
    LONG style = GetWindowLongA(cal, GWL_STYLE);
    EXPECT_FALSE(style & MCS_NOTODAY);
    EXPECT_TRUE(style & MCS_WEEKNUMBERS);

    // While dropped the picker keeps its look.
    p->SetFrameHotTrack(true);
    // The same message is sent twice: with the calendar open it must leave MouseOver false, and
    // after closing it must set it.
    p->Perform(CM_MOUSEENTER);
    EXPECT_FALSE(p->FrameState().MouseOver);
    ClickDropButton(*p);
    EXPECT_FALSE(p->DroppedDown());
    p->Perform(CM_MOUSEENTER);
    EXPECT_TRUE(p->FrameState().MouseOver);
}

TEST_F(PickerTest, FrameAndFlatDropButton)
{
    auto *p = Place<TFcDateTimePicker>(form.get(), Bounds(10, 10, 150, 22), [](TFcDateTimePicker &d) {
        d.SetFrameVisible(true);
        d.SetFlatButtons(true);
        d.SetColor(clInfoBk);
    });
    auto *other = Place<TFcDateTimePicker>(form.get(), Bounds(10, 50, 150, 22));
    Show();
    // Focus goes to the second picker so that the first is drawn without it; the cold colours
    // below depend on that.
    other->SetFocus();
    Pump();
    auto pixel = [&](int x, int y) { return WindowPixel(*p, x, y); };
    const int w = p->Width(), h = p->Height();
    EXPECT_EQ(pixel(0, h / 2), ColorToRGB(clBtnShadow)) << "the flat frame's outer line";
    EXPECT_EQ(pixel(1, h / 2), ColorToRGB(clInfoBk)) << "then Color";

    // Client coordinates are 2 pixels in from the window's (the sunken edge).
    const int scroll = GetSystemMetrics(SM_CXVSCROLL);
    // The rectangle is in client coordinates while WindowPixel counts from the window's corner,
    // hence the + 2 on the points taken from it below.
    TRect b = FlatDropButtonRect(w, h, scroll, false);
    auto arrow = FlatDropArrow(b, scroll, h, dasCold);
    // The - 2 goes two pixels up from the arrow's first point, into its body; the + 2 then turns
    // client into window coordinates.
    TPoint inside{arrow[0].X + 2, arrow[0].Y - 2 + 2};
    // One pixel right of the button's left edge and near its top, which is clear of the arrow, so
    // it shows the button's face.
    TPoint face{b.Left + 2 + 1, 2 + 2};
    struct Case {
        const char *name;
        bool enabled;
        TColor arrowColor, faceColor;
    };
    // The arrow colour is compared as it stands and the face colour goes through ColorToRGB in the
    // loop, so a system colour for the arrow has to be resolved here.
    const Case cases[] = {
        {"cold", true, clBlack, clInfoBk},
        {"disabled", false, ColorToRGB(clBtnShadow), ColorToRGB(clBtnFace)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        p->SetEnabled(c.enabled);
        Pump();
        EXPECT_EQ(pixel(inside.X, inside.Y), c.arrowColor);
        EXPECT_EQ(pixel(face.X, face.Y), ColorToRGB(c.faceColor));
    }
    p->SetEnabled(true);
    p->Perform(CM_MOUSEENTER);
    Pump();
    // The corner pixel is the bevel's light line; two pixels further in on both axes is past the
    // bevel, in the fill.
    EXPECT_EQ(pixel(b.Left + 2, b.Top + 2), ColorToRGB(clBtnHighlight)) << "hot: a raised bevel";
    EXPECT_EQ(pixel(b.Left + 2 + 2, b.Top + 2 + 2), ColorToRGB(clBtnFace)) << "filled in FlatButtonColor";
}

TEST_F(PickerTest, APickerFreedByItsOwnOnChange)
{
    TFcDateTimePicker *p = nullptr;
    // The handler captures p by reference. It is still null while this set-up runs and holds the
    // picker by the time a change fires.
    p = Place<TFcDateTimePicker>(form.get(), Bounds(10, 10, 150, 22), [&](TFcDateTimePicker &d) {
        d.SetFormat("dd/MM/yyyy");
        d.SetDateTime(36526.0);
        // The delete happens inside the picker's own notification, so the code that called
        // OnChange returns into an object that is gone.
        d.OnChange = [&](TObject *) { delete p; };
    });
    Show();
    // The handle is kept beforehand because p dangles once Pump has handled the key.
    HWND wnd = p->Handle();
    PostMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 8));
    PostMessageA(wnd, WM_LBUTTONUP, 0, MAKELPARAM(8, 8));
    PostMessageA(wnd, WM_KEYDOWN, VK_UP, 1);
    Pump();
    EXPECT_FALSE(IsWindow(wnd));
    EXPECT_EQ(form->ControlCount(), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PickerTest, ThemedLooksWhenAStyleIsActive)
{
    // The other tests run in classic colours. Styles are switched on for this one and off again on
    // both ways out; the skip returns at once, so it has to restore them first.
    ThemeServices().SetVisualStylesOff(false);
    if (!ThemeServices().ThemesEnabled()) {
        ThemeServices().SetVisualStylesOff(true);
        GTEST_SKIP() << "no visual style on this system";
    }
    auto *themed = Place<TFcDateTimePicker>(form.get(), Bounds(10, 10, 150, 22), [](TFcDateTimePicker &d) {
        d.SetFrameVisible(true);
        d.SetFlatButtons(true);
        d.SetColor(clInfoBk);
    });
    // This picker differs from the first in its framing preference alone, apart from its place, so
    // a difference in the frame comes from that.
    auto *custom = Place<TFcDateTimePicker>(form.get(), Bounds(10, 50, 150, 22), [](TFcDateTimePicker &d) {
        d.SetFrameVisible(true);
        d.SetFlatButtons(true);
        d.SetColor(clInfoBk);
        d.SetFramingPreference(fpCustomFraming);
    });
    Show();
    auto pixel = [](TFcDateTimePicker &p, int x, int y) { return WindowPixel(p, x, y); };
    EXPECT_TRUE(themed->ThemedFraming());
    // The style's colours are not known here, so the test merely rules out the pair of pixels that
    // the own frame would give. Row 11 is the middle of the 22-pixel height.
    EXPECT_FALSE(pixel(*themed, 0, 11) == ColorToRGB(clBtnShadow) && pixel(*themed, 1, 11) == ColorToRGB(clInfoBk))
        << "the style's border, not the own frame";
    EXPECT_EQ(pixel(*custom, 0, 11), ColorToRGB(clBtnShadow)) << "custom framing keeps the own frame";
    EXPECT_EQ(pixel(*custom, 1, 11), ColorToRGB(clInfoBk));

    // At rest the flat button is Color and a black arrow; hot under a style,
    // the style's tool-bar button shows behind the arrow.
    const int scroll = GetSystemMetrics(SM_CXVSCROLL);
    TRect b = FlatDropButtonRect(150, 22, scroll, false);
    // Counts the pixels in the button's area that are neither the picker's colour nor the black
    // arrow. Rows 2 to 19 leave out the 2-pixel edge at the top and bottom of the 22.
    auto styled = [&] {
        int n = 0;
        for (int x = b.Left + 2; x < b.Right; ++x)
            for (int y = 2; y < 20; ++y) {
                TColor c = pixel(*custom, x, y);
                n += c != ColorToRGB(clInfoBk) && c != clBlack;
            }
        return n;
    };
    EXPECT_EQ(styled(), 0) << "at rest";
    custom->Perform(CM_MOUSEENTER);
    EXPECT_GT(styled(), 10) << "the themed button is drawn";
    ThemeServices().SetVisualStylesOff(true);
}
