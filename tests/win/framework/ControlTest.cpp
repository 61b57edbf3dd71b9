// Controls with and without windows: notifications, painting through the
// parent, mouse routing, reflection, window re-creation and alignment.
#include "support/win32/ControlFixture.h"

#include "framework/Bitmap.h"
#include "framework/Builder.h"
#include "framework/CustomControl.h"

#include <stdexcept>

using namespace corvale;
using corvale::test::FrameworkTest;

namespace {

// A windowless control that records what reaches it and paints one colour.
class TProbeGraphic : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    // Messages and virtual handlers write to the same log, so a test can check the order between
    // the two kinds.
    std::vector<std::string> log;
    int resizes = 0;
    TColor paintColor = clRed;

protected:
    void WndProc(TMessage &m) override
    {
        switch (m.Msg) {
        case CM_MOUSEENTER:
            log.push_back("enter");
            break;
        case CM_MOUSELEAVE:
            log.push_back("leave");
            break;
        case CM_PARENTCOLORCHANGED:
            log.push_back("parent colour");
            break;
        case CM_FCBUTTONPRESSED:
            log.push_back("button pressed " + std::to_string(m.WParam));
            // This message ends here without the base class; the 7 is a recognisable value that
            // Perform must hand back unchanged. The other cases only log and go on to the base
            // class below.
            m.Result = 7;
            return;
        }
        TGraphicControl::WndProc(m);
    }
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override
    {
        // Logged before the base call, so that whatever the base call sets off, such as a click,
        // comes after this entry.
        log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
        TGraphicControl::MouseDown(b, s, x, y);
    }
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override
    {
        log.push_back("up " + std::to_string(x) + "," + std::to_string(y));
        TGraphicControl::MouseUp(b, s, x, y);
    }
    void Click() override
    {
        log.push_back("click");
        TGraphicControl::Click();
    }
    void Resize() override
    {
        ++resizes;
        TGraphicControl::Resize();
    }
    void Paint() override
    {
        // The rectangle is in the child's own coordinates, starting at 0,0. The colour lands in
        // the right place only if the parent has shifted and clipped the canvas first.
        Canvas().Brush().SetColor(paintColor);
        Canvas().FillRect(ClientRect());
    }
};

// A native push button, subclassed, that notes the notifications reflected to it.
class TNativeButton : public TWinControl {
public:
    using TWinControl::TWinControl;
    int commands = 0;
    int colourQueries = 0;
    int notifies = 0;

protected:
    void CreateParams(TCreateParams &p) override
    {
        TWinControl::CreateParams(p);
        // The base call comes first, and the style is then added with |=, so the bits the base
        // class chose for a child window are kept.
        p.NativeClass = "BUTTON";
        p.Style |= BS_PUSHBUTTON;
    }
    void WndProc(TMessage &m) override
    {
        // WM_COMMAND packs the notification code into the high word of WParam and the control's id
        // into the low word, so only the high word tells a click from other notifications.
        if (m.Msg == CN_COMMAND && HIWORD(m.WParam) == BN_CLICKED)
            ++commands;
        // Counted but not answered: the message goes on to the base class, which supplies the
        // colours the reflection test looks for.
        if (m.Msg == CN_CTLCOLORBTN || m.Msg == CN_CTLCOLORSTATIC)
            ++colourQueries;
        if (m.Msg == CN_NOTIFY) {
            ++notifies;
            // A recognisable answer. Returning at once keeps the base class from replacing it, so
            // the test can follow it back through the parent to the sender.
            m.Result = 42;
            return;
        }
        TWinControl::WndProc(m);
    }
};

LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

} // namespace

TEST_F(FrameworkTest, SetBoundsDoesNothingWhenNothingChanges)
{
    TForm form(nullptr);
    auto *g = Place<TProbeGraphic>(&form, Bounds(10, 10, 50, 20));
    // Placing the control may already have resized it, so the checks compare with this count
    // instead of with zero.
    int before = g->resizes;
    g->SetBounds(10, 10, 50, 20);
    EXPECT_EQ(g->resizes, before);
    g->SetWidth(60);
    EXPECT_EQ(g->resizes, before + 1);
    g->SetLeft(12);
    EXPECT_EQ(g->resizes, before + 1) << "a move is not a resize";
    EXPECT_EQ(g->BoundsRect(), Bounds(12, 10, 60, 20));
}

TEST_F(FrameworkTest, NotificationsReachWindowlessControls)
{
    TForm form(nullptr);
    auto *g = Place<TProbeGraphic>(&form, Bounds(0, 0, 10, 10));
    EXPECT_TRUE(g->ParentColor());
    form.SetColor(clTeal);
    EXPECT_EQ(g->Color(), clTeal) << "parent colour followed";
    EXPECT_TRUE(g->ParentColor());
    EXPECT_NE(std::find(g->log.begin(), g->log.end(), "parent colour"), g->log.end());
    // Setting a colour of its own ends the following of the parent, so the navy given to the form
    // next must not reach this control.
    g->SetColor(clMaroon);
    form.SetColor(clNavy);
    EXPECT_EQ(g->Color(), clMaroon) << "an own colour stays";
    // There is no window to send to: Perform takes the message straight to the control's WndProc
    // and returns its Result.
    EXPECT_EQ(g->Perform(CM_FCBUTTONPRESSED, 3, 0), 7);
    EXPECT_EQ(g->log.back(), "button pressed 3");
    g->SetCaption("Text");
    char buffer[16] = {};
    // The size passed counts the terminating zero, but the result does not: "Text" gives 4, with a
    // fifth byte written for the zero.
    EXPECT_EQ(g->Perform(WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 4);
    EXPECT_STREQ(buffer, "Text");
}

TEST_F(FrameworkTest, FontAndVisibilityChangesAreAnnounced)
{
    TForm form(nullptr);
    auto *g = Place<TProbeGraphic>(&form, Bounds(0, 0, 10, 10));
    auto *own = Place<TProbeGraphic>(&form, Bounds(0, 0, 10, 10));
    // Naming a font here cuts this control loose before the form's font changes, so it serves as
    // the counterpart to g, which still follows.
    own->Font().SetName("Courier New");
    EXPECT_FALSE(own->ParentFont());
    form.Font().SetName("Arial");
    form.Font().SetHeight(-15);
    EXPECT_EQ(g->Font().Name(), "Arial") << "a parent font is followed";
    EXPECT_EQ(g->Font().Height(), -15);
    EXPECT_TRUE(g->ParentFont());
    EXPECT_EQ(own->Font().Name(), "Courier New");

    struct TRecorder : TProbeGraphic {
        using TProbeGraphic::TProbeGraphic;
        std::vector<UINT> seen;
        void WndProc(TMessage &m) override
        {
            // Keeps only messages from CM_BASE up to, but not including, CN_BASE. Window messages
            // and reflected notifications fall outside that range and would clutter the exact
            // comparison below.
            if (m.Msg >= CM_BASE && m.Msg < CN_BASE)
                seen.push_back(m.Msg);
            TProbeGraphic::WndProc(m);
        }
    };
    auto *r = Place<TRecorder>(&form, Bounds(0, 0, 10, 10));
    // Placing the control can announce changes too, so the record starts afresh after it.
    r->seen.clear();
    r->SetEnabled(false);
    r->SetVisible(false);
    r->SetCaption("x");
    r->SetColor(clRed);
    r->SetEnabled(false); // unchanged: no notification
    EXPECT_EQ(r->seen,
              (std::vector<UINT>{CM_ENABLEDCHANGED, CM_VISIBLECHANGED, CM_TEXTCHANGED, CM_COLORCHANGED}));
}

TEST_F(FrameworkTest, ParentPaintsWindowlessChildIntoTheDeviceContextItIsGiven)
{
    TForm form(nullptr);
    form.SetColor(clWhite);
    form.SetBounds(0, 0, 200, 150);
    auto *g = Place<TProbeGraphic>(&form, Bounds(20, 10, 30, 15));
    auto *hidden = Place<TProbeGraphic>(&form, Bounds(60, 10, 10, 10));
    hidden->paintColor = clBlue;
    hidden->Hide();
    form.HandleNeeded();
    // The bitmap is smaller than the form, which is enough: both children lie within its 100 by 50
    // pixels.
    TBitmap bmp(100, 50);
    HDC dc = bmp.Canvas().Handle();
    // The device context travels in WParam, so the form draws into the bitmap and not on the
    // screen. Erasing comes first because it lays down the white that the later pixel checks
    // expect around the child.
    SendMessageA(form.Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    SendMessageA(form.Handle(), WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    EXPECT_EQ(bmp.PixelColor(20, 10), clRed);
    // The last pixel of the child: it starts at 20,10 and is 30 by 15, so it covers columns 20 to
    // 49 and rows 10 to 24. Column 50 is the first one outside.
    EXPECT_EQ(bmp.PixelColor(49, 24), clRed);
    EXPECT_EQ(bmp.PixelColor(50, 24), clWhite) << "clipped to the child";
    EXPECT_EQ(bmp.PixelColor(19, 10), clWhite);
    // The hidden child would cover columns 60 to 69 and rows 10 to 19, so 65,15 would be blue if
    // it were painted.
    EXPECT_EQ(bmp.PixelColor(65, 15), clWhite) << "hidden child not painted";
    (void)g;
}

TEST_F(FrameworkTest, MouseGoesToTheWindowlessChildUnderItAndStaysWithItWhileCaptured)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 150);
    auto *g = Place<TProbeGraphic>(&form, Bounds(20, 10, 30, 15));
    HWND wnd = form.Handle();
    g->log.clear();
    // The child starts at 20,10, so the form's 25,12 reaches it as 5,2. The press also gives it
    // the mouse capture.
    SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, At(25, 12));
    EXPECT_EQ(GetCaptureControl(), g);
    // This point lies outside the child, but the capture still directs the move to it, which is
    // what logs "enter". The release that follows arrives as 120 - 20 = 100 and 100 - 10 = 90.
    SendMessageA(wnd, WM_MOUSEMOVE, MK_LBUTTON, At(120, 100));
    SendMessageA(wnd, WM_LBUTTONUP, 0, At(120, 100));
    EXPECT_EQ(g->log, (std::vector<std::string>{"down 5,2", "enter", "up 100,90"}))
        << "release outside: no click, coordinates local to the child";
    EXPECT_EQ(GetCaptureControl(), nullptr);
    g->log.clear();
    SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, At(25, 12));
    SendMessageA(wnd, WM_LBUTTONUP, 0, At(26, 13));
    // With the release inside the child the click is reported before the button-up. No move is
    // sent this time, so no "enter" appears.
    EXPECT_EQ(g->log, (std::vector<std::string>{"down 5,2", "click", "up 6,3"}));
}

TEST_F(FrameworkTest, PointerEnteringAndLeavingAWindowlessChildIsReported)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 150);
    auto *g = Place<TProbeGraphic>(&form, Bounds(20, 10, 30, 15));
    HWND wnd = form.Handle();
    g->log.clear();
    SendMessageA(wnd, WM_MOUSEMOVE, 0, At(100, 100));
    EXPECT_EQ(app->MouseControl(), &form);
    SendMessageA(wnd, WM_MOUSEMOVE, 0, At(25, 12));
    // A second move inside the same child must add nothing to the log; only a change of the
    // control under the pointer is reported.
    SendMessageA(wnd, WM_MOUSEMOVE, 0, At(26, 12));
    EXPECT_EQ(app->MouseControl(), g);
    SendMessageA(wnd, WM_MOUSEMOVE, 0, At(100, 100));
    EXPECT_EQ(g->log, (std::vector<std::string>{"enter", "leave"}));
    // Puts the pointer back over the child, so that the child is the application's mouse control
    // at the moment it is deleted.
    SendMessageA(wnd, WM_MOUSEMOVE, 0, At(25, 12));
    delete g; // the application forgets it
    EXPECT_EQ(app->MouseControl(), nullptr);
}

TEST_F(FrameworkTest, ChildNotificationsAreReflectedToTheChild)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 150);
    auto *b =
        Place<TNativeButton>(&form, Bounds(10, 10, 80, 25), [](TNativeButton &x) { x.SetCaption("Go"); });
    form.Show();
    Pump();
    // BM_CLICK makes the native button send WM_COMMAND to its parent. The count goes up only if
    // the form turns that into CN_COMMAND and sends it back to the control.
    SendMessageA(b->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(b->commands, 1);
    char text[8] = {};
    GetWindowTextA(b->Handle(), text, sizeof text);
    EXPECT_STREQ(text, "Go");

    // A hand-made notification: the form finds the control to reflect it to by the window handle
    // in the first field.
    NMHDR hdr{b->Handle(), 1, 0};
    EXPECT_EQ(SendMessageA(form.Handle(), WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&hdr)), 42);
    EXPECT_EQ(b->notifies, 1);

    // A colour query nobody answers gets the control's own colours.
    b->SetColor(clYellow);
    b->Font().SetColor(clNavy);
    HDC dc = GetDC(form.Handle());
    // Showing and clicking the button may already have caused colour queries, so only the increase
    // is checked.
    int before = b->colourQueries;
    auto brush =
        reinterpret_cast<HBRUSH>(SendMessageA(form.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                              reinterpret_cast<LPARAM>(b->Handle())));
    EXPECT_EQ(b->colourQueries, before + 1);
    EXPECT_NE(brush, nullptr);
    // The answer has two parts: the returned brush for the background, and the text and background
    // colours set on the device context itself. Both are read before the context is released.
    EXPECT_EQ(GetTextColor(dc), static_cast<COLORREF>(ColorToRGB(clNavy)));
    EXPECT_EQ(GetBkColor(dc), static_cast<COLORREF>(ColorToRGB(clYellow)));
    ReleaseDC(form.Handle(), dc);
    form.Hide();
}

TEST_F(FrameworkTest, RecreatingTheWindowKeepsTheControlsState)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 150);
    auto *b =
        Place<TNativeButton>(&form, Bounds(10, 10, 80, 25), [](TNativeButton &x) { x.SetCaption("One"); });
    HWND first = b->Handle();
    SetWindowTextA(first, "Two"); // changed through the window, as an edit's text is
    b->SetEnabled(false);
    b->SetBounds(12, 14, 70, 20);
    b->RecreateWnd();
    HWND second = b->Handle();
    EXPECT_NE(first, second);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(b->Caption(), "Two");
    EXPECT_FALSE(IsWindowEnabled(second));
    RECT r;
    GetWindowRect(second, &r);
    // GetWindowRect gives screen coordinates. The rectangle is converted as two points, its top
    // left and bottom right corners, into the form's client area, where the control's bounds are
    // measured.
    MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT *>(&r), 2);
    EXPECT_EQ(ToTRect(r), Bounds(12, 14, 70, 20));
    EXPECT_EQ(TWinControl::FindControl(second), b);
    // The old handle must leave the lookup when its window goes, since Windows may give the same
    // value to another window later.
    EXPECT_EQ(TWinControl::FindControl(first), nullptr);
    delete b;
    EXPECT_EQ(TWinControl::FindControl(second), nullptr) << "a freed control is not found";
}

// A windowed control with a style that, like a list view's view style, only
// a new window can change; it counts the windows it is given.
class TRestylingControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    int Windows = 0;
    void SetBordered(bool value)
    {
        // The flag has to be set before the window is made again, because CreateParams reads it to
        // choose the border style.
        FBordered = value;
        RecreateWnd();
    }

protected:
    void CreateParams(TCreateParams &p) override
    {
        TCustomControl::CreateParams(p);
        if (FBordered)
            p.Style |= WS_BORDER;
    }
    void CreateWnd() override
    {
        // Counted here and not in SetBordered, so that a request for a new window which makes none
        // leaves the count alone.
        ++Windows;
        TCustomControl::CreateWnd();
    }

private:
    bool FBordered = false;
};

TEST_F(FrameworkTest, ControlsPlacedWhileLoadingGetOneWindowWithTheirFinalStyleWhenLoadingEnds)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    form.HandleNeeded(); // as a window that needs its own early, for its icon
    TCustomControl *panel;
    TRestylingControl *inner;
    {
        TLoadingScope loading(&form);
        panel = Place<TCustomControl>(&form, Bounds(0, 0, 200, 100));
        // SetBordered asks for a new window while the form is still loading. That must only record
        // the style; otherwise a window would be made here and a second one when loading ends.
        inner = Place<TRestylingControl>(panel, Bounds(5, 5, 50, 20),
                                         [](TRestylingControl &c) { c.SetBordered(true); });
        EXPECT_FALSE(inner->HandleAllocated()) << "no window while the form is loading";
    }
    ASSERT_TRUE(inner->HandleAllocated());
    // One window, made at the end of the scope, already has the border. A count of 2 would mean it
    // was first made plain and then replaced.
    EXPECT_EQ(inner->Windows, 1);
    EXPECT_NE(GetWindowLongA(inner->Handle(), GWL_STYLE) & WS_BORDER, 0);
    EXPECT_EQ(GetParent(inner->Handle()), panel->Handle());
    EXPECT_EQ(TWinControl::FindControl(inner->Handle()), inner);

    inner->SetBordered(false);
    EXPECT_EQ(inner->Windows, 2) << "once loaded, a new style takes a new window at once";
    EXPECT_EQ(GetWindowLongA(inner->Handle(), GWL_STYLE) & WS_BORDER, 0);
    auto *later = Place<TRestylingControl>(panel, Bounds(5, 40, 50, 20));
    EXPECT_TRUE(later->HandleAllocated()) << "placed outside loading, it gets its window at once";
}

TEST_F(FrameworkTest, AlignedChildrenFollowTheirParent)
{
    TForm form(nullptr);
    TWinControl *top, *bottom, *client;
    {
        // All three children are placed before loading ends, so the checks below see the layout of
        // the complete set.
        TLoadingScope loading(&form);
        form.SetBounds(0, 0, 300, 200);
        top =
            Place<TCustomControl>(&form, Bounds(0, 0, 10, 30), [](TCustomControl &c) { c.SetAlign(alTop); });
        bottom = Place<TCustomControl>(&form, Bounds(0, 0, 10, 40),
                                       [](TCustomControl &c) { c.SetAlign(alBottom); });
        client = Place<TCustomControl>(&form, Bounds(0, 0, 10, 10),
                                       [](TCustomControl &c) { c.SetAlign(alClient); });
    }
    TRect c = form.ClientRect();
    EXPECT_EQ(top->BoundsRect(), Bounds(0, 0, c.Width(), 30));
    EXPECT_EQ(bottom->BoundsRect(), Bounds(0, c.Height() - 40, c.Width(), 40));
    // Rect takes corners while Bounds takes a size: the client child runs from below the 30 pixels
    // at the top to 40 pixels above the bottom edge.
    EXPECT_EQ(client->BoundsRect(), Rect(0, 30, c.Width(), c.Height() - 40));
    // From here on the form has a real window, so the next resize checks that alignment also works
    // when the change passes through Windows.
    form.HandleNeeded();
    form.SetBounds(0, 0, 400, 300);
    c = form.ClientRect();
    EXPECT_EQ(bottom->BoundsRect(), Bounds(0, c.Height() - 40, c.Width(), 40)) << "after a resize";
    top->Hide();
    EXPECT_EQ(client->Top(), 0) << "a hidden control gives its room back";
}

TEST_F(FrameworkTest, ClientAreaBeforeTheWindowFollowsTheBorderStyle)
{
    // One form through every border style before it has a window: its
    // client area must be the one a window of that style really gets.
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    for (TFormBorderStyle style : {bsSizeable, bsNone, bsDialog, bsToolWindow, bsSingle, bsSizeable}) {
        form.SetBorderStyle(style);
        // Taken while this form has no window, so it is worked out from the border style alone. A
        // second form supplies the real measure, because giving this one a window would spoil the
        // later rounds.
        const TRect before = form.ClientRect();
        TForm made(nullptr);
        made.SetBorderStyle(style);
        made.SetBounds(0, 0, 300, 200);
        made.HandleNeeded();
        RECT r{};
        ::GetClientRect(made.Handle(), &r);
        EXPECT_EQ(before, Rect(0, 0, r.right, r.bottom)) << "border style " << style;
    }
    // Confirms that neither changing the border style nor asking for the client area made a window
    // along the way.
    EXPECT_FALSE(form.HandleAllocated());
}

TEST_F(FrameworkTest, ResizeHandlerMayFreeAnotherAlignedChild)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto *first =
        Place<TProbeGraphic>(&form, Bounds(0, 0, 10, 30), [](TProbeGraphic &c) { c.SetAlign(alTop); });
    auto *second =
        Place<TProbeGraphic>(&form, Bounds(0, 0, 10, 30), [](TProbeGraphic &c) { c.SetAlign(alTop); });
    auto *third =
        Place<TProbeGraphic>(&form, Bounds(0, 0, 10, 30), [](TProbeGraphic &c) { c.SetAlign(alTop); });
    // Three children of height 30 stacked at the top start at 0, 30 and 60. Removing the second
    // must bring the third up from 60 to 30.
    TProbeGraphic *victim = second;
    // The handler runs while the form is still going through its children, so the form must cope
    // with its list shrinking. Clearing victim makes a repeated call harmless, since deleting a
    // null pointer does nothing.
    first->OnResize = [&](TObject *) {
        delete victim;
        victim = nullptr;
    };
    form.SetBounds(0, 0, 400, 200); // every child widens: first's handler frees second
    EXPECT_EQ(victim, nullptr);
    EXPECT_EQ(form.ControlCount(), 2);
    EXPECT_EQ(third->Top(), 30) << "realigned without the freed child";
}

TEST_F(FrameworkTest, AnchoredChildKeepsItsDistanceToTheRightAndBottom)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    TRect c0 = form.ClientRect();
    // An 80 by 25 control placed 90 from the right and 35 from the bottom leaves a gap of 10 on
    // both sides.
    auto *ok = Place<TCustomControl>(&form, Bounds(c0.Width() - 90, c0.Height() - 35, 80, 25),
                                     [](TCustomControl &x) {
                                         x.SetAnchors({akRight, akBottom});
                                     });
    form.SetBounds(0, 0, 360, 250);
    TRect c1 = form.ClientRect();
    // The same offsets from the new client size: with only right and bottom anchored, the control
    // moves and its size stays 80 by 25.
    EXPECT_EQ(ok->BoundsRect(), Bounds(c1.Width() - 90, c1.Height() - 35, 80, 25));
}

TEST_F(FrameworkTest, ExceptionInAMessageHandlerIsShownAndTheProgramGoesOn)
{
    class TThrower : public TCustomControl {
    public:
        using TCustomControl::TCustomControl;
        int after = 0;

    protected:
        void WndProc(TMessage &m) override
        {
            // The exception leaves through the window procedure, before the base class sees the
            // message.
            if (m.Msg == WM_USER + 1)
                throw std::runtime_error("Broken handler");
            if (m.Msg == WM_USER + 2)
                ++after;
            TCustomControl::WndProc(m);
        }
    };
    TForm form(nullptr);
    auto *t = Place<TThrower>(&form, Bounds(0, 0, 10, 10));
    // Both messages are posted, so both are already waiting when the first one throws. The second
    // is counted only if the loop goes on after the error.
    PostMessageA(t->Handle(), WM_USER + 1, 0, 0);
    PostMessageA(t->Handle(), WM_USER + 2, 0, 0);
    app->ProcessMessages();
    EXPECT_EQ(errors, (std::vector<std::string>{"Framework test: Broken handler."}));
    EXPECT_EQ(t->after, 1);
}

TEST_F(FrameworkTest, AnOwnerDrawnNativeListMeasuresItsItemsWhileItsWindowIsMade)
{
    // The list asks its parent for the item height inside CreateWindowEx,
    // before its window is attached to the control: the parent still finds
    // the control and reflects the question to it.
    class TMeasuredList : public TWinControl {
    public:
        using TWinControl::TWinControl;
        int measures = 0;

    protected:
        void CreateParams(TCreateParams &p) override
        {
            TWinControl::CreateParams(p);
            p.NativeClass = "LISTBOX";
            // With a fixed item height the list asks for it once, while it is being created,
            // instead of for each item as it is added.
            p.Style |= LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
        }
        void WndProc(TMessage &m) override
        {
            if (m.Msg == CN_MEASUREITEM) {
                ++measures;
                // The answer goes into the structure the list passed in; the Result of 1 tells it
                // that the message was handled.
                reinterpret_cast<MEASUREITEMSTRUCT *>(m.LParam)->itemHeight = 23;
                m.Result = 1;
                return;
            }
            TWinControl::WndProc(m);
        }
    };
    TForm form(nullptr);
    auto *list = Place<TMeasuredList>(&form, Bounds(10, 10, 100, 100));
    list->HandleNeeded();
    // The question comes only during creation, so a count of 0 would mean that it was lost because
    // the control was not yet attached to its window.
    EXPECT_EQ(list->measures, 1);
    // Asks the native list itself, which proves that the 23 reached it and was kept.
    EXPECT_EQ(SendMessageA(list->Handle(), LB_GETITEMHEIGHT, 0, 0), 23);
}
