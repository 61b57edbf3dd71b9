// Panels, the group box and the spacer in windows: children's Enabled memory,
// aligned edges, clearance of the frame, and their looks in memory bitmaps.
#include "support/win32/ControlFixture.h"

#include "controls/FcPanel.h"
#include "framework/Builder.h"

using namespace corvale;
using corvale::test::FrameworkTest;

namespace {

// Checks panels, group boxes and spacers in real windows, partly by reading properties back after
// a change and partly by reading pixel colours from a snapshot of the form. SetUp gives each test
// a fresh form; the test places controls on it with Place, whose last argument can be a callback
// that sets properties. HandleNeeded or Show must come before anything that reads window handles
// or pixels. The form is white so that whatever a control paints, or leaves unpainted, can be told
// from its background.
class PanelTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 320, 240);
        form->SetColor(clWhite);
    }
    void TearDown() override
    {
        // Freed here and not left to the fixture's destructor, which runs after the base TearDown:
        // the form must go while the base fixture is still set up.
        form.reset();
        FrameworkTest::TearDown();
    }
    std::unique_ptr<TForm> form;
};

// Adds nothing but the inherited constructors: a child with a window handle, whose bounds and
// Enabled state the tests can read.
class TPlain : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
};

} // namespace

TEST_F(PanelTest, PreDisabledChildStaysDisabledWhenThePanelIsEnabledAgain)
{
    auto *panel = Place<TFcPanel>(form.get(), Bounds(0, 0, 200, 100));
    auto *a = Place<TPlain>(panel, Bounds(5, 5, 20, 20));
    // The case in question: this child is disabled on its own account before the panel is, so
    // enabling the panel must bring back a remembered state and not simply enable all children.
    auto *b = Place<TPlain>(panel, Bounds(30, 5, 20, 20), [](TPlain &x) { x.SetEnabled(false); });
    // The spacer has no window of its own, so the test reads its Enabled property and makes no
    // IsWindowEnabled check on it.
    auto *c = Place<TFcSpacer>(panel, Bounds(60, 5, 8, 25));
    form->HandleNeeded();
    panel->SetEnabled(false);
    EXPECT_FALSE(a->Enabled());
    EXPECT_FALSE(b->Enabled());
    EXPECT_FALSE(c->Enabled());
    EXPECT_FALSE(IsWindowEnabled(a->Handle()));
    // One remembered state for each of the three children, including the one that was already
    // disabled.
    EXPECT_EQ(panel->ChildEnabledStates().Count(), 3);
    panel->SetEnabled(true);
    EXPECT_TRUE(a->Enabled());
    EXPECT_FALSE(b->Enabled()) << "was disabled before";
    EXPECT_TRUE(c->Enabled());
    EXPECT_TRUE(IsWindowEnabled(a->Handle()));
}

TEST_F(PanelTest, BottomAlignedPanelKeepsItsBottomEdgeWhenItGrows)
{
    auto *footer =
        Place<TFcPanel>(form.get(), Bounds(0, 0, 100, 40), [](TFcPanel &p) { p.SetAlign(alBottom); });
    form->HandleNeeded();
    int bottom = footer->Top() + footer->Height();
    EXPECT_EQ(bottom, form->ClientHeight());
    // The panel grows by 20 pixels, so Top has to move up by 20 for the bottom edge to stay on the
    // form's client edge.
    footer->SetHeight(60);
    EXPECT_EQ(footer->Height(), 60);
    EXPECT_EQ(footer->Top() + footer->Height(), bottom);
    // Without a parent to realign it, the panel's own rule keeps the edge.
    TFcPanel loose(nullptr);
    loose.SetBounds(0, 100, 50, 40);
    loose.SetAlign(alBottom);
    loose.SetHeight(70);
    // The bottom edge was at 100 + 40 = 140, so a height of 70 puts the top at 140 - 70 = 70.
    EXPECT_EQ(loose.Top(), 70);
}

TEST_F(PanelTest, ChildrenAlignInsideTheFrameClearance)
{
    auto *title = Place<TFcPanel>(form.get(), Bounds(0, 0, 100, 40), [](TFcPanel &p) {
        p.SetAlign(alTop);
        p.SetBorderOuter(fsFlatRounded);
        p.SetBorderSides({sdBottom});
    });
    auto *inner = Place<TPlain>(title, Bounds(0, 0, 10, 10), [](TPlain &x) { x.SetAlign(alClient); });
    form->HandleNeeded();
    // Only the bottom side is framed, so the left, top and right clearances are 0 and the 40-pixel
    // height loses 2: the child ends at 38.
    EXPECT_EQ(inner->BoundsRect(), Rect(0, 0, title->Width(), 38)) << "above a 2-pixel bottom band";
    // These setters run after the windows exist, and the test asks for no realignment: each change
    // of the frame has to move the child by itself.
    title->SetBorderOuter(fsRaised);
    title->SetBorderSides(AllSides());
    title->SetBorderWidth(3);
    // The raised frame takes 2 pixels and the border width 3, so each side is cleared by 5: the
    // child runs from 5 to 40 - 5 = 35 vertically.
    EXPECT_EQ(inner->BoundsRect(), Rect(5, 5, title->Width() - 5, 35));
}

TEST_F(PanelTest, RaisedPanelWithGridPaintsItsFrameAndDots)
{
    // No border is set here, so this also covers the default frame, which is fsRaised.
    auto *panel = Place<TFcPanel>(form.get(), Bounds(10, 10, 60, 40), [](TFcPanel &p) {
        p.SetShowGrid(true);
        p.SetGridColor(clRed);
    });
    form->HandleNeeded();
    auto bmp = Snapshot(*form);
    // The snapshot covers the whole form, so the panel's own offset is added to each point that is
    // read.
    int x = panel->Left(), y = panel->Top();
    // The raised frame is two rings of one pixel. In a panel of 60 by 40 the outer ring's corners
    // are (0, 0) and (59, 39), the inner ring's (1, 1) and (58, 38), with light colours at the top
    // left and dark ones at the bottom right.
    EXPECT_EQ(bmp->PixelColor(x, y), ColorToRGB(cl3DLight));
    EXPECT_EQ(bmp->PixelColor(x + 59, y + 39), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(bmp->PixelColor(x + 1, y + 1), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(bmp->PixelColor(x + 58, y + 38), ColorToRGB(clBtnShadow));
    // Inner rectangle (2, 2, 58, 38): dots at 2 - 1 + 8i.
    EXPECT_EQ(bmp->PixelColor(x + 9, y + 9), ColorToRGB(clRed));
    // With i = 1 the dot falls on 2 - 1 + 8 = 9. The next pixel shows the face colour again, so a
    // dot is one pixel wide.
    EXPECT_EQ(bmp->PixelColor(x + 10, y + 9), ColorToRGB(clBtnFace));
    // ShowGrid stays on: a spacing of 0 alone is enough to leave the dots out.
    panel->SetGridXSize(0);
    bmp = Snapshot(*form);
    EXPECT_EQ(bmp->PixelColor(x + 9, y + 9), ColorToRGB(clBtnFace)) << "no dots with a spacing of 0";
}

TEST_F(PanelTest, GradientPanelRunsFromStartToStopColour)
{
    auto *panel = Place<TFcPanel>(form.get(), Bounds(0, 0, 40, 100), [](TFcPanel &p) {
        // Without a frame the gradient covers the panel from its first row to its last, the rows 0
        // and 99 sampled below.
        p.SetBorderOuter(fsNone);
        p.SetUseGradients(true);
        p.SetGradientColorStart(clBlack);
        p.SetGradientColorStop(clBlue);
    });
    form->HandleNeeded();
    auto bmp = Snapshot(*form);
    TColor top = bmp->PixelColor(panel->Left() + 20, 0), bottom = bmp->PixelColor(panel->Left() + 20, 99);
    // Black and blue differ in the blue channel alone, which runs from 0 to 255. The limits leave
    // some room because the end rows need not hit the end colours exactly.
    EXPECT_LT(GetBValue(top), 10);
    EXPECT_GT(GetBValue(bottom), 240);
}

TEST_F(PanelTest, GroupBoxLeavesAGapForItsCaptionOnly)
{
    auto *box = Place<TFcGroupBox>(form.get(), Bounds(10, 10, 150, 80), [](TFcGroupBox &g) {
        g.SetCaption("&Options");
        g.SetColor(clBtnFace);
    });
    form->HandleNeeded();
    auto bmp = Snapshot(*form);
    // The caption is measured with the box's own font on a screen context, so the expected
    // positions follow whatever font the machine supplies.
    HDC dc = GetDC(nullptr);
    TCanvas measure(dc);
    measure.Font().Assign(box->Font());
    int h = measure.TextHeight("Pp");
    // Measured without the ampersand, which marks the accelerator and takes no width in the drawn
    // caption.
    int captionWidth = measure.TextWidth("Options");
    // The canvas lets go of the context before it is released; otherwise it would still hold a
    // dead handle when it is destroyed at the end of the test.
    measure.SetHandle(nullptr);
    ReleaseDC(nullptr, dc);
    // The top line runs through the middle of the caption's height: with a text height of 16 it
    // lies 7 pixels below the box's top.
    int frameY = box->Top() + h / 2 - 1;
    TColor flat = ColorToRGB(AdjustColor(clBtnShadow, 30));
    EXPECT_EQ(bmp->PixelColor(box->Left() + 4, frameY), flat) << "frame left of the caption";
    // This point lies in the middle of the caption, where either text or background may show, so
    // the test asks only that it is not the line's colour.
    EXPECT_NE(bmp->PixelColor(box->Left() + 8 + captionWidth / 2, frameY), flat) << "gap under the caption";
    EXPECT_EQ(bmp->PixelColor(box->Left() + 8 + captionWidth + 2, frameY), flat)
        << "gap ends with the caption";
    EXPECT_EQ(bmp->PixelColor(box->Left(), box->Top() + 40), flat) << "left side";
    // The same pixel as in the gap check above must now belong to an unbroken line.
    box->SetCaption("");
    bmp = Snapshot(*form);
    EXPECT_EQ(bmp->PixelColor(box->Left() + 8 + captionWidth / 2, frameY), flat) << "no caption: no gap";
}

TEST_F(PanelTest, GroupBoxFiresOnPaintOnlyWhenItPaintsAsAPanel)
{
    // Only the custom style paints as a panel, whose painting ends with
    // OnPaint; the other styles draw their own frame and caption.
    struct Case {
        const char *name;
        TFcGroupBoxStyle style;
        int paints;
    };
    const Case cases[] = {{"custom", gsCustom, 1},
                          {"standard", gsStandard, 0},
                          {"top line", gsTopLine, 0},
                          {"flat", gsFlat, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int paints = 0;
        auto *box = Place<TFcGroupBox>(form.get(), Bounds(10, 10, 150, 80), [&](TFcGroupBox &g) {
            g.SetCaption("Options");
            g.SetGroupStyle(c.style);
        });
        box->OnPaint = [&](TObject *sender) {
            EXPECT_EQ(sender, box);
            ++paints;
        };
        form->HandleNeeded();
        // One snapshot paints the box once, so the custom style must count exactly 1 and a second
        // OnPaint call would fail as well.
        Snapshot(*form);
        EXPECT_EQ(paints, c.paints);
        // The box goes before the next case puts another in the same place, and before the locals
        // that its OnPaint handler captures by reference go out of scope.
        delete box;
    }
}

TEST_F(PanelTest, GroupBoxAcceleratorFocusesItsFirstChild)
{
    class TFocusable : public TCustomControl {
    public:
        // The tab stop makes each of these controls a place where keyboard focus can land.
        explicit TFocusable(TComponent *owner) : TCustomControl(owner) { SetTabStop(true); }
    };
    auto *outside = Place<TFocusable>(form.get(), Bounds(200, 10, 50, 20));
    auto *box = Place<TFcGroupBox>(form.get(), Bounds(10, 10, 150, 80),
                                   [](TFcGroupBox &g) { g.SetCaption("&Sound"); });
    auto *first = Place<TFocusable>(box, Bounds(10, 20, 50, 20));
    // A second candidate, there to show that the accelerator picks the first child and not just
    // one of them.
    Place<TFocusable>(box, Bounds(70, 20, 50, 20));
    form->Show();
    Pump();
    outside->SetFocus();
    Pump();
    // Posted to the control outside the box, since an accelerator must work from wherever the
    // focus is. Posting lets the message pass through the loop that Pump runs.
    PostMessageA(outside->Handle(), WM_SYSCHAR, 'x', 0x20000001);
    Pump();
    EXPECT_EQ(form->ActiveControl(), outside) << "not the box's accelerator";
    // A lower-case letter matches the capital marked in "&Sound".
    PostMessageA(outside->Handle(), WM_SYSCHAR, 's', 0x20000001);
    Pump();
    EXPECT_EQ(form->ActiveControl(), first);
    form->Hide();
}

TEST_F(PanelTest, GroupBoxTopLineStyleGivesUpVisualStylesForGood)
{
    auto *box = Place<TFcGroupBox>(form.get(), Bounds(10, 10, 150, 80));
    EXPECT_TRUE(box->ThemeAware());
    box->SetGroupStyle(gsTopLine);
    EXPECT_FALSE(box->ThemeAware());
    // Going back to another style must not bring the themed look back; the switch to gsTopLine
    // cleared it for the life of the control.
    box->SetGroupStyle(gsFlat);
    EXPECT_FALSE(box->ThemeAware());
    EXPECT_EQ(box->Height(), 80);
    // A box made without Place keeps its constructor's values, so its height is the default 105
    // and not the 80 given above.
    TFcGroupBox fresh(nullptr);
    EXPECT_EQ(fresh.Height(), 105);
    EXPECT_EQ(fresh.Alignment(), taLeftJustify);
    EXPECT_EQ(fresh.BorderOuter(), fsNone);
}

TEST_F(PanelTest, SpacerGrooveAndOrientation)
{
    auto *spacer = Place<TFcSpacer>(form.get(), Bounds(20, 20, 8, 25));
    EXPECT_EQ(spacer->Width(), 8);
    // Turning the spacer swaps its width and height, so 8 by 25 becomes 25 by 8.
    spacer->SetOrientation(orVertical);
    EXPECT_EQ(spacer->Width(), 25);
    EXPECT_EQ(spacer->Height(), 8);
    // Turned back to 8 by 25, the size on which the groove's coordinates below depend.
    spacer->SetOrientation(orHorizontal);
    spacer->SetGrooved(true);
    form->HandleNeeded();
    auto bmp = Snapshot(*form);
    // The groove is a pair of columns in the middle of the 8-pixel width: shadow at 3 and
    // highlight at 4.
    EXPECT_EQ(bmp->PixelColor(20 + 3, 20 + 5), ColorToRGB(clBtnShadow));
    EXPECT_EQ(bmp->PixelColor(20 + 4, 20 + 5), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(bmp->PixelColor(20 + 3, 20), ColorToRGB(clWhite)) << "the groove starts one pixel down";
    spacer->SetGrooved(false);
    bmp = Snapshot(*form);
    EXPECT_EQ(bmp->PixelColor(20 + 3, 20 + 5), ColorToRGB(clWhite)) << "not grooved: nothing at run time";
}

TEST_F(PanelTest, FrameControllerRestylesPanelsAndOnlyCustomGroupBoxes)
{
    auto *controller = new TFcFrameController(form.get());
    controller->SetFrameStyle(fsFlat);
    controller->SetFrameSides({sdTop, sdBottom});
    controller->SetColor(clYellow);
    auto *panel = Place<TFcPanel>(form.get(), Bounds(0, 0, 100, 50));
    auto *box = Place<TFcGroupBox>(form.get(), Bounds(0, 60, 100, 50));
    panel->SetFrameController(controller);
    box->SetFrameController(controller);
    EXPECT_EQ(panel->BorderOuter(), fsRaised) << "frames not visible: nothing taken";
    // A change on the controller reaches the panels already linked to it; they are not linked
    // again.
    controller->SetFrameVisible(true);
    EXPECT_EQ(panel->BorderOuter(), fsFlat);
    EXPECT_EQ(panel->BorderSides(), (TSides{sdTop, sdBottom}));
    EXPECT_EQ(panel->Color(), clYellow);
    EXPECT_EQ(panel->FlatColorAdjustment(), 0);
    // The frame colours are derived from the controller's colour, lighter for the highlight and
    // darker for the shadow, and do not stay at the panel's own.
    EXPECT_EQ(panel->BorderHighlight(), ShadeColorUp(clYellow, 100));
    EXPECT_EQ(panel->BorderShadow(), ShadeColorDown(clYellow, 50));
    EXPECT_NE(box->Color(), clYellow) << "gsFlat ignores the controller";
    box->SetGroupStyle(gsCustom);
    // The box's colour is read after a new change on the controller, so the test leaves open
    // whether switching the style applies the old colour at once.
    controller->SetColor(clAqua);
    EXPECT_EQ(box->Color(), clAqua);
    delete controller; // the panels forget it
    // The links are cleared from the controller's side as it is destroyed, so no panel keeps a
    // pointer to freed memory.
    EXPECT_EQ(panel->FrameController(), nullptr);
    EXPECT_EQ(box->FrameController(), nullptr);
}

TEST_F(PanelTest, OldLayoutsFrameSidesIsReadAndDropped)
{
    auto *panel = Place<TFcPanel>(form.get(), Bounds(0, 0, 100, 50));
    TFiler filer;
    // Declares the properties that the panel reads by hand; ReadProperty below then finds
    // FrameSides by its name.
    panel->DefineProperties(filer);
    auto ident = [](const char *text) {
        TStoredToken t;
        t.Kind = TStoredToken::tkIdent;
        t.Text = text;
        return t;
    };
    TReader reader({ident("sdLeft"), ident("sdTop"), ident("")});
    EXPECT_TRUE(filer.ReadProperty("FrameSides", reader));
    // A dropped property must still be read to its end, or the reader would take its leftovers for
    // the next property.
    EXPECT_TRUE(reader.EndOfValues()) << "the whole set was read";
    EXPECT_EQ(panel->BorderSides(), AllSides()) << "and dropped";
}

TEST_F(PanelTest, DockManagerComesWithDockSiteAndWrapsTheWindowProcedure)
{
    auto *panel = Place<TFcPanel>(form.get(), Bounds(0, 0, 100, 60));
    EXPECT_EQ(panel->DockManager(), nullptr);
    panel->SetDockSite(true);
    ASSERT_NE(panel->DockManager(), nullptr);
    EXPECT_EQ(panel->DockManager()->GrabberSize(), 14);
    EXPECT_EQ(panel->DockManager()->CaptionFont().Name(), "Verdana");
    EXPECT_EQ(panel->DockManager()->GlyphFont().Name(), "Marlett");
    form->Show();
    Pump();
    // Tells whether the panel has an area waiting to be repainted. FALSE asks that the background
    // not be erased by the query.
    auto pending = [&] {
        RECT r;
        return GetUpdateRect(panel->Handle(), &r, FALSE) != 0;
    };
    // Clears any repaint already waiting, so that a pending one afterwards can come only from the
    // message. No messages are pumped in between, because painting would clear it again.
    ValidateRect(panel->Handle(), nullptr);
    panel->Perform(WM_MOUSEACTIVATE);
    EXPECT_TRUE(pending()) << "a click in a docked client repaints the panel";
    // Removes the manager and its hold on the window procedure; the same message must then leave
    // the panel untouched.
    panel->SetDockSite(false);
    EXPECT_EQ(panel->DockManager(), nullptr);
    ValidateRect(panel->Handle(), nullptr);
    panel->Perform(WM_MOUSEACTIVATE);
    EXPECT_FALSE(pending()) << "the panel's own procedure is back";
    panel->SetUseDockManager(false);
    panel->SetDockSite(true);
    EXPECT_EQ(panel->DockManager(), nullptr) << "not without UseDockManager";
    form->Hide();
}

TEST_F(PanelTest, DockedClientGrabbersTakeTheirSideAndActiveColours)
{
    auto *panel =
        Place<TFcPanel>(form.get(), Bounds(0, 0, 100, 60), [](TFcPanel &p) { p.SetDockSite(true); });
    auto *client = Place<TFcSpacer>(panel, Bounds(0, 0, 80, 40), [](TFcSpacer &s) { s.SetCaption("Tools"); });
    TFcPanelDockManager &dm = *panel->DockManager();
    TRect r = Rect(0, 0, 80, 40);
    // The rectangle is changed in place: the grabber's 14 pixels come off its top, so 0 becomes
    // 14.
    dm.AdjustDockRect(client, r);
    EXPECT_EQ(r, Rect(0, 14, 80, 40)) << "a row at the top";
    TBitmap bmp(80, 40);
    dm.PaintDockFrame(bmp.Canvas(), client, Rect(0, 0, 80, 40));
    // Row 13 is the last of the 14 grabber rows, 0 to 13.
    EXPECT_EQ(bmp.PixelColor(40, 13), ColorToRGB(clActiveCaption)) << "a windowless client counts as active";
    EXPECT_EQ(bmp.PixelColor(40, 20), clBlack) << "below the grabber: untouched";
    panel->SetAlign(alTop);
    // Set afresh because the first call has already cut it.
    r = Rect(0, 0, 80, 40);
    dm.AdjustDockRect(client, r);
    EXPECT_EQ(r, Rect(14, 0, 80, 40)) << "a column at the left in a top-aligned panel";
}

TEST_F(PanelTest, MouseEnterAndLeaveEvents)
{
    auto *panel = Place<TFcPanel>(form.get(), Bounds(10, 10, 60, 40));
    std::vector<std::string> log;
    panel->OnMouseEnter = [&](TObject *) { log.push_back("enter"); };
    panel->OnMouseLeave = [&](TObject *) { log.push_back("leave"); };
    form->HandleNeeded();
    // The events come from plain mouse moves: the first one over the panel means enter, and one
    // that the form receives at a point outside the panel means leave. Both are sent, so they are
    // handled before the log is read.
    SendMessageA(panel->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    SendMessageA(form->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(200, 200));
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "leave"}));
}
