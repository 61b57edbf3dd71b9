// Tool bars and status bars on real windows: rows, wraps and sizes, the
// settings they hand their tool buttons, the size grip and pane scaling.
#include "ToolbarsFixture.h"
#include "support/win32/Painting.h"

#include "controls/FcPanel.h"

#include "controls/FcProgressBar.h"
#include "controls/FcStatusBar.h"
#include "controls/FcStatusPane.h"
#include "controls/FcToolButton.h"
#include "controls/FcToolbar.h"
#include "controls/logic/StatusBarLogic.h"
#include "framework/Builder.h"
#include "framework/ThemeServices.h"

#include <vssym32.h>

#include <vector>

using namespace corvale;
using corvale::test::ToolbarsTest;

namespace {

// One 32 x 16 strip gives two 16 x 16 images, both solid blue; clNone means no colour is
// transparent.
std::unique_ptr<TImageList> TwoBlueImages()
{
    auto list = std::make_unique<TImageList>(nullptr);
    list->AddPixels(32, 16, std::vector<std::uint32_t>(32 * 16, 0x0000FF), clNone);
    return list;
}

} // namespace

// The bar is aligned inside a panel that itself follows the form, so minimising squeezes both. The
// test counts how often the bar is told of a new size while that happens, then checks that
// restoring brings back the old height.
TEST_F(ToolbarsTest, ToolbarInAMinimisedWindowLeavesItsParentAlone)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 200);
    auto images = TwoBlueImages();
    auto *page = Place<TFcPanel>(&form, Bounds(0, 0, 400, 200), [](TFcPanel &p) { p.SetAlign(alClient); });
    auto *bar = Place<TFcToolbar>(page, Bounds(0, 0, 400, 31), [&](TFcToolbar &t) {
        t.SetAlign(alTop);
        t.SetImages(images.get());
    });
    for (int i = 0; i < 6; ++i)
        Place<TFcToolButton>(bar, Bounds(0, 0, 25, 25));
    form.Show();
    Pump();
    // Both baselines are taken after the first layout has settled, so only the effect of
    // minimising is measured.
    const int height = bar->Height();
    const int before = bar->SizeNotices();
    ShowWindow(form.WindowHandle(), SW_MINIMIZE);
    // A bounded pump: a bar and a parent resizing each other would never
    // let the queue go quiet.
    for (int i = 0; i < 200; ++i) {
        MSG msg;
        // An empty queue ends the loop early. If the two controls kept resizing each other, all
        // 200 rounds would be used and the count below would exceed its limit.
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            break;
        DispatchMessageA(&msg);
    }
    EXPECT_LE(bar->SizeNotices() - before, 2);
    ShowWindow(form.WindowHandle(), SW_RESTORE);
    Pump();
    EXPECT_EQ(bar->Height(), height) << "one row again";
}

// Takes one bar through a single row, a hidden button, a wrap, deletions and the caption settings.
// The steps build on each other, so their order matters: the size checks near the end rely on the
// three buttons that the deletions leave.
TEST_F(ToolbarsTest, ToolbarLaysOutRowsAndSizesWithoutLooping)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 200);
    auto images = TwoBlueImages();
    auto *bar = Place<TFcToolbar>(&form, Bounds(0, 0, 400, 32), [&](TFcToolbar &t) {
        t.SetRowHeight(27);
        t.SetImages(images.get());
    });
    std::vector<TFcToolButton *> buttons;
    for (int i = 0; i < 8; ++i)
        buttons.push_back(Place<TFcToolButton>(bar, Bounds(0, 0, 25, 25)));
    form.Show();
    Pump();
    // One row of 27 plus 2 pixels above and below gives 31. Buttons start at 4 and are 25 wide, so
    // button 7 stands at 4 + 7 * 25 = 179, and a 25 pixel button centred in the bar has its top at
    // (31 - 25) / 2 = 3.
    EXPECT_EQ(bar->Height(), 31);
    EXPECT_EQ(buttons[0]->Left(), 4);
    EXPECT_EQ(buttons[1]->Left(), 29);
    EXPECT_EQ(buttons[7]->Left(), 179);
    EXPECT_EQ(buttons[0]->Top(), 3);

    buttons[1]->Hide();
    // Read without pumping messages: hiding a button has to lay the bar out again before Hide
    // returns.
    EXPECT_EQ(buttons[2]->Left(), 29) << "a hidden button leaves no gap";
    buttons[1]->Show();

    // Narrower than eight buttons and the margins: the last one wraps.
    const int before = bar->SizeNotices();
    form.SetBounds(0, 0, 200, 200);
    Pump();
    // Checks the premise of the wrap: eight buttons and both margins need 208 pixels. If the bar
    // were wider, the checks below would fail for the wrong reason.
    ASSERT_LT(bar->Width(), 4 + 8 * 25 + 4);
    // Two rows of 27 plus the 4 pixels of margin make 58. The wrapped button starts at the left
    // margin again, and its top is one row below the first: 3 + 27 = 30.
    EXPECT_EQ(bar->Height(), 58) << "two rows";
    EXPECT_EQ(buttons[7]->Left(), 4);
    EXPECT_EQ(buttons[7]->Top(), 30);
    EXPECT_LE(bar->SizeNotices() - before, 2) << "sizing itself and its parent settles";
    // Deletes buttons 7 down to 3. Each one has to leave the bar's list by itself, which the count
    // of 3 below confirms.
    for (int i = 7; i >= 3; --i)
        delete buttons[i];
    // Drops the pointers that the loop has just left dangling.
    buttons.resize(3);
    EXPECT_EQ(bar->ToolbarControls().Count(), 3);
    EXPECT_EQ(bar->Height(), 31) << "back to one row";

    // Caption settings reach the buttons; a preset changes all three.
    buttons[0]->SetCaption("Refresh");
    // The preset sets the button width to 60 and both the button and row heights to 40, and puts
    // the image above the caption.
    bar->SetTextOptions(ttoShowTextLabels);
    EXPECT_TRUE(buttons[0]->ShowCaption());
    EXPECT_EQ(buttons[0]->Layout(), blGlyphTop);
    EXPECT_EQ(buttons[1]->Width(), 60);
    EXPECT_EQ(buttons[1]->Height(), 40);
    EXPECT_EQ(bar->RowHeight(), 40);
    // Changing a single value by hand means the settings no longer match a preset, so the option
    // turns to ttoCustom.
    bar->SetButtonWidth(30);
    EXPECT_EQ(bar->TextOptions(), ttoCustom);

    // A width set by hand stops a button following the bar.
    buttons[2]->SetWidth(50);
    EXPECT_FALSE(buttons[2]->UseToolbarButtonSize());
    // Changed again so that the buttons differ: button 2 keeps its own 50 while button 1 follows
    // to 33.
    bar->SetButtonWidth(33);
    EXPECT_EQ(buttons[2]->Width(), 50);
    EXPECT_EQ(buttons[1]->Width(), 33) << "captions above, no caption: ButtonWidth";
    // A captioned button takes the larger of ButtonWidth and its text plus 8. A text 40 pixels
    // wide would give 48, one of 20 would stay at 33.
    EXPECT_EQ(buttons[0]->Width(), std::max(33, buttons[0]->Canvas().TextWidth("Refresh") + 8));
    delete buttons[0];
    EXPECT_EQ(bar->ToolbarControls().Count(), 2);
}

// With the caption beside the image, the width is the 16 pixel image, the text and 12 pixels of
// spacing, but not less than 25. A caption 60 pixels wide would give 88.
TEST_F(ToolbarsTest, ToolButtonWidensForItsCaptionBesideTheImage)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 200);
    auto images = TwoBlueImages();
    auto *bar =
        Place<TFcToolbar>(&form, Bounds(0, 0, 400, 32), [&](TFcToolbar &t) { t.SetImages(images.get()); });
    auto *b = Place<TFcToolButton>(bar, Bounds(0, 0, 25, 25), [](TFcToolButton &x) {
        x.SetCaption("Refresh list");
        x.SetImageIndex(0);
    });
    // The button is created at 25 while captions are off, so the growth checked below comes from
    // this setting reaching it.
    bar->SetShowButtonCaptions(true);
    const int caption = b->Canvas().TextWidth("Refresh list");
    EXPECT_EQ(b->Width(), std::max(25, 16 + caption + 12));
}

// Paints the same bar on a sizeable and a fixed form and probes the same three pixels. On the
// sizeable form two of them fall on the grip's light and dark lines; on the fixed form all three
// must be plain face colour.
TEST_F(ToolbarsTest, StatusBarGripOnSizeableFormsOnly)
{
    for (bool sizeable : {true, false}) {
        SCOPED_TRACE(sizeable ? "sizeable" : "fixed");
        TForm form(nullptr);
        form.SetBorderStyle(sizeable ? bsSizeable : bsSingle);
        form.SetBounds(0, 0, 300, 200);
        auto *bar = Place<TFcStatusBar>(&form, Bounds(0, 181, 300, 19));
        form.HandleNeeded();
        bar->HandleNeeded();
        TBitmap bmp;
        PaintInto(*bar, bmp);
        const int w = bar->Width();
        EXPECT_EQ(Hex(bmp.PixelColor(w - 3, 16)), Hex(sizeable ? Highlight : Face));
        EXPECT_EQ(Hex(bmp.PixelColor(w - 5, 14)), Hex(sizeable ? Shadow : Face));
        // The last column keeps the face colour with or without a grip, so the lines stop short of
        // the edge.
        EXPECT_EQ(Hex(bmp.PixelColor(w - 1, 16)), Hex(Face));
        EXPECT_EQ(bar->GripVisible(), sizeable);
    }
}

// The pane fills the whole bar, so a press near the right end lies on both the pane and the grip.
// The grip has to win on a sizeable form, and the pane has to get its click on a fixed one.
TEST_F(ToolbarsTest, GripPressSizesTheFormEvenOverAPane)
{
    for (bool sizeable : {true, false}) {
        SCOPED_TRACE(sizeable ? "sizeable" : "fixed");
        TForm form(nullptr);
        form.SetBorderStyle(sizeable ? bsSizeable : bsSingle);
        form.SetBounds(0, 0, 300, 200);
        auto *bar = Place<TFcStatusBar>(&form, Bounds(0, 181, 300, 19));
        auto *pane =
            Place<TFcStatusPane>(bar, Bounds(0, 0, 300, 19), [](TFcStatusPane &p) { p.SetAlign(alClient); });
        int paneClicks = 0;
        pane->OnClick = [&](TObject *) { ++paneClicks; };
        // Set up before the press so that the command sent by the grip is caught. Windows answers
        // a sizing command with a modal loop of its own, which would otherwise hold up the test.
        test::SysCommandTrap trap(form);
        // A reference, so the checks below see commands recorded after this line.
        const std::vector<WPARAM> &commands = trap.Commands;
        form.Show();
        Pump();
        const int x = bar->Width() - 5;
        SendMessageA(bar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(x, 10));
        SendMessageA(bar->Handle(), WM_LBUTTONUP, 0, At(x, 10));
        if (sizeable) {
            // SC_SIZE plus 8 is the sizing command for the bottom right corner, the one a grip
            // stands for.
            EXPECT_EQ(commands, (std::vector<WPARAM>{SC_SIZE + 8}));
            EXPECT_EQ(paneClicks, 0);
        } else {
            EXPECT_TRUE(commands.empty());
            EXPECT_EQ(paneClicks, 1) << "an ordinary click";
        }
    }
}

TEST_F(ToolbarsTest, StatusBarScalesPanesAndShowsSimpleText)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 200);
    auto *bar = Place<TFcStatusBar>(&form, Bounds(0, 181, 400, 19), [](TFcStatusBar &b) {
        // Without an alignment the bar keeps the widths given below, so the scaling ratio is
        // known.
        b.SetAlign(alNone);
        b.SetAutoScalePanes(true);
    });
    auto *pane =
        Place<TFcStatusPane>(bar, Bounds(0, 0, 100, 19), [](TFcStatusPane &p) { p.SetCaption("Ready"); });
    // Fixes the starting ratio: the pane is set to 100 while the bar is 400 wide. Growing the bar
    // to 500 scales the pane to 100 * 500 / 400 = 125.
    bar->SetBounds(0, 181, 400, 19);
    pane->SetWidth(100);
    bar->SetBounds(0, 181, 500, 19);
    EXPECT_EQ(pane->Width(), 125);
    // Simple text replaces the panes by hiding them, and leaving this mode has to show them again.
    bar->SetSimpleStatus(true);
    EXPECT_FALSE(pane->Visible());
    bar->SetSimpleStatus(false);
    EXPECT_TRUE(pane->Visible());
}

// Covers three things on one bar: positions follow the control list, the border style follows the
// alignment until it is set by hand, and the orientation is handed on to spacers.
TEST_F(ToolbarsTest, ToolbarOrderStyleAndSpacers)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 200);
    auto *bar = Place<TFcToolbar>(&form, Bounds(0, 0, 400, 32));
    auto *a = Place<TFcToolButton>(bar, Bounds(0, 0, 25, 25));
    auto *gap = Place<TFcSpacer>(bar, Bounds(0, 0, 8, 25), [](TFcSpacer &s) { s.SetGrooved(true); });
    auto *b = Place<TFcToolButton>(bar, Bounds(0, 0, 25, 25));
    form.HandleNeeded();
    // The first button takes 4 to 29 and the spacer the next 8 pixels, so the second button starts
    // at 37.
    EXPECT_EQ(gap->Left(), 29);
    EXPECT_EQ(b->Left(), 37) << "spacers make the gaps";
    // After the move the list reads b, a, gap, which puts a at 4 + 25 = 29.
    bar->MoveToolbarControl(b, 0);
    EXPECT_EQ(b->Left(), 4) << "the list's order, not the creation order";
    EXPECT_EQ(a->Left(), 29);

    // The border follows the alignment until it is set by hand.
    EXPECT_EQ(bar->BorderOuter(), fsGroove);
    bar->SetAlign(alBottom);
    EXPECT_EQ(bar->BorderSides(), TSides{sdBottom});
    // Setting a border by hand switches AutoStyle off. The next alignment change must then leave
    // both the style and the sides alone, so the sides stay at sdBottom although the bar moves to
    // the top.
    bar->SetBorderOuter(fsFlat);
    EXPECT_FALSE(bar->AutoStyle());
    bar->SetAlign(alTop);
    EXPECT_EQ(bar->BorderOuter(), fsFlat);
    EXPECT_EQ(bar->BorderSides(), TSides{sdBottom});

    bar->SetOrientation(orVertical);
    EXPECT_EQ(gap->Orientation(), orVertical);
}

// Switches one bar through the reading modes and measures the buttons after each switch. Only
// bdRightToLeft turns the row round; the two other right-to-left modes leave it at the left end.
TEST_F(ToolbarsTest, ToolbarLaysOutAgainWhenItsReadingOrderChanges)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 200);
    auto *bar = Place<TFcToolbar>(&form, Bounds(0, 0, 400, 32));
    std::vector<TFcToolButton *> buttons;
    for (int i = 0; i < 3; ++i)
        buttons.push_back(Place<TFcToolButton>(bar, Bounds(0, 0, 25, 25)));
    form.HandleNeeded();
    // The buttons follow each other from the margin (4) at the left end, or
    // at the right end under right-to-left alignment.
    const struct {
        // The last two rows repeat earlier modes, so the change is tested in both directions and
        // not just from the initial state.
        TBiDiMode mode;
        bool fromRight;
    } cases[] = {{bdLeftToRight, false},        {bdRightToLeft, true},
                 {bdRightToLeftNoAlign, false}, {bdRightToLeftReadingOnly, false},
                 {bdRightToLeft, true},         {bdLeftToRight, false}};
    for (const auto &c : cases) {
        bar->SetBiDiMode(c.mode);
        std::vector<int> fromStart;
        // Distances are taken from the end where the row starts, so one expected list serves both
        // directions. In a bar 400 wide, a first button with Left 371 gives 400 - 371 - 25 = 4.
        for (TFcToolButton *b : buttons)
            fromStart.push_back(c.fromRight ? bar->Width() - b->Left() - b->Width() : b->Left());
        EXPECT_EQ(fromStart, (std::vector<int>{4, 29, 54}))
            << "mode " << c.mode << ", from the right: " << c.fromRight;
    }
}

// Alignment is changed through a TControl pointer, as general layout code would do it, and the bar
// still has to apply its own border rules. The depth is the width of a bar at the side and the
// height of one at the top or bottom.
TEST_F(ToolbarsTest, AlignThroughTheBaseRestylesAndResetsTheDepth)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    auto *bar = Place<TFcToolbar>(&form, Bounds(0, 0, 400, 32));
    bar->SetAutoResize(false);
    TControl *asControl = bar;
    asControl->SetAlign(alLeft);
    EXPECT_EQ(bar->BorderSides(), TSides{sdLeft});
    // A width other than 32 is needed here: it shows that alRight leaves the size alone while
    // AutoResize is off.
    bar->SetWidth(50);
    asControl->SetAlign(alRight);
    EXPECT_EQ(bar->BorderSides(), TSides{sdRight});
    EXPECT_EQ(bar->Width(), 50) << "no resize without AutoResize";
    bar->SetAutoResize(true);
    // With AutoResize on, the same kind of change discards the 50 and sets the depth to 32.
    asControl->SetAlign(alLeft);
    EXPECT_EQ(bar->Width(), 32);
    asControl->SetAlign(alBottom);
    EXPECT_EQ(bar->BorderSides(), TSides{sdBottom});
    // An empty row is 25 high here, and 2 pixels above and below make 29.
    EXPECT_EQ(bar->Height(), 25 + 2 * 2) << "32, then sized to its one empty row";
}

namespace {

// Makes a bar with four named controls in one creation order; with a stored
// list, the bar is loaded from it as a window's layout would be.
TFcToolbar *MakeNamedBar(TForm &form, const std::vector<TStoredToken> *stored)
{
    // The form owns the bar and the controls made below, so they are freed with it.
    auto *bar = new TFcToolbar(&form);
    bar->SetName("tbEvents");
    if (stored)
        bar->BeginLoading();
    bar->SetParent(&form);
    bar->SetBounds(0, 0, 400, 32);
    // The stored names are read before any control exists, so the bar has to keep them and match
    // them up later.
    if (stored) {
        TFiler filer;
        bar->DefineProperties(filer);
        TReader reader(*stored);
        EXPECT_TRUE(filer.ReadProperty("ToolbarControls", reader));
    }
    for (const char *name : {"tbNew", "tbOpen", "spGap", "tbSave"}) {
        // The first letter picks the class: names starting with "s" make a spacer 8 wide, the
        // others a tool button 25 wide.
        TControl *c = name[0] == 's' ? static_cast<TControl *>(new TFcSpacer(&form))
                                     : static_cast<TControl *>(new TFcToolButton(&form));
        c->SetName(name);
        c->SetParent(bar);
        c->SetBounds(0, 0, name[0] == 's' ? 8 : 25, 25);
    }
    // Must come after the loop: the stored names can only be matched with controls that have been
    // created.
    if (stored)
        bar->EndLoading();
    return bar;
}

std::vector<std::string> ListedNames(const TFcToolbar &bar)
{
    std::vector<std::string> names;
    for (int i = 0; i < bar.ToolbarControls().Count(); ++i)
        names.push_back(bar.ToolbarControls().Items(i).Control->Name());
    return names;
}

} // namespace

// Writes the order of a rearranged bar to tokens, destroys its form, and loads the tokens into a
// new bar whose controls are created in the original order. Only the tokens connect the two, so a
// matching order must come from them.
TEST_F(ToolbarsTest, StoredControlOrderIsRestoredWhenTheBarIsMadeAgain)
{
    std::vector<TStoredToken> stored;
    {
        TForm form(nullptr);
        form.SetBounds(0, 0, 400, 200);
        TFcToolbar *bar = MakeNamedBar(form, nullptr);
        TFiler empty;
        // A bar without controls must write no property at all, since WriteProperties returns just
        // what is worth storing.
        TFcToolbar fresh(nullptr);
        fresh.DefineProperties(empty);
        EXPECT_TRUE(empty.WriteProperties().empty()) << "an empty list is not stored";

        bar->MoveToolbarControl(dynamic_cast<TControl *>(form.FindComponent("tbSave")), 0);
        // Moving tbSave to the front has already pushed spGap to index 3, so this move names the
        // place it holds and must change nothing.
        bar->MoveToolbarControl(dynamic_cast<TControl *>(form.FindComponent("spGap")), 3);
        TFiler filer;
        bar->DefineProperties(filer);
        stored = filer.WriteProperties().at("ToolbarControls");
    }
    std::vector<std::string> storedNames;
    for (const TStoredToken &t : stored)
        storedNames.push_back(t.Text);
    const std::vector<std::string> order{"tbSave", "tbNew", "tbOpen", "spGap"};
    EXPECT_EQ(storedNames, order);

    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 200);
    TFcToolbar *bar = MakeNamedBar(form, &stored);
    EXPECT_EQ(ListedNames(*bar), order) << "the stored order, not the creation order";
    form.HandleNeeded();
    EXPECT_EQ(static_cast<TControl *>(form.FindComponent("tbSave"))->Left(), 4);
    // The spacer comes last, after the margin of 4 and three buttons of 25, at 79.
    EXPECT_EQ(static_cast<TControl *>(form.FindComponent("spGap"))->Left(), 4 + 3 * 25);

    // Stored names in another case still match; a name that is gone is
    // skipped, and a control the list does not name follows at the end.
    std::vector<TStoredToken> older;
    // Tokens as an older layout might hold them: tbOpen matches despite its case, tbGone is
    // dropped, and spGap and tbSave follow in creation order because no token names them.
    for (const char *name : {"TBOPEN", "tbGone", "tbNew"})
        older.push_back({TStoredToken::tkIdent, false, 0, name});
    TForm second(nullptr);
    TFcToolbar *again = MakeNamedBar(second, &older);
    EXPECT_EQ(ListedNames(*again), (std::vector<std::string>{"tbOpen", "tbNew", "spGap", "tbSave"}));
}

namespace {

// A container whose window class says it sizes its contents itself.
class TToolbarHost : public TCustomControl {
public:
    using TCustomControl::TCustomControl;

protected:
    void CreateParams(TCreateParams &params) override
    {
        // The base fills in the parameters first; the class name set before that call could be
        // overwritten by it.
        TCustomControl::CreateParams(params);
        params.WinClassName = "TToolbar";
    }
};

} // namespace

// The bar recognises such a host by its window class and then keeps AutoResize off, even when it
// is asked to turn it on.
TEST_F(ToolbarsTest, ToolbarInsideAToolbarHostNeverResizesItself)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto *host = Place<TToolbarHost>(&form, Bounds(0, 0, 300, 100));
    // The host's window is created first, so its class name is already in place when the bar joins
    // it.
    host->HandleNeeded();
    auto *bar = Place<TFcToolbar>(host, Bounds(0, 0, 300, 50));
    EXPECT_FALSE(bar->AutoResize());
    bar->SetAutoResize(true);
    EXPECT_FALSE(bar->AutoResize());
    Place<TFcToolButton>(bar, Bounds(0, 0, 25, 25));
    // A bar that sized itself would have shrunk to one row around the button; this one keeps the
    // 50 it was given.
    EXPECT_EQ(bar->Height(), 50);
}

// Compares a themed bar with references made on the spot: the caption's place comes from the
// layout functions, and the progress colours from drawing the theme part into separate bitmaps. No
// theme colour is written into the test, so it holds under different visual styles.
TEST_F(ToolbarsTest, ThemedStatusBarWithPaneAndProgressPaints)
{
    ThemeServices().SetVisualStylesOff(false);
    if (!ThemeServices().ThemesEnabled()) {
        // The setting is global, so it is switched back before skipping as well as at the end; the
        // other tests expect classic drawing.
        ThemeServices().SetVisualStylesOff(true);
        GTEST_SKIP() << "no visual style on this system";
    }
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto *bar = Place<TFcStatusBar>(&form, Bounds(0, 170, 300, 23));
    auto *pane = Place<TFcStatusPane>(bar, Bounds(0, 0, 100, 23), [](TFcStatusPane &p) {
        p.SetCaption("Ready");
        p.SetEnabled(false);
    });
    auto *progress = Place<TFcProgressBar>(bar, Bounds(100, 0, 150, 23), [](TFcProgressBar &p) {
        p.SetBarStyle(bsLED);
        p.SetPercent(60);
    });
    form.HandleNeeded();
    TBitmap bmp;
    PaintInto(*bar, bmp);
    ASSERT_EQ(bmp.Width(), bar->Width());
    ASSERT_EQ(bmp.Height(), bar->Height());
    const auto count = [&](const TRect &r, TColor colour) { return corvale::test::PixelsOfColour(bmp, r, colour); };

    // The disabled pane's caption, embossed over the themed background: the
    // letters in the shadow colour over a copy in the highlight colour a
    // pixel down and right, where the pane puts them (measured as it
    // measures them), and neither colour right of the caption.
    TBitmap measure(1, 1);
    measure.Canvas().Font().Assign(pane->Font());
    const int textHeight = measure.Canvas().TextHeight("Pp");
    const int textWidth = measure.Canvas().TextWidth("Ready");
    const TRect interior = PaneInteriorRect(pane->ClientRect(), static_cast<int>(pane->FrameStyle()),
                                            pane->BorderWidth(), false);
    const TPoint at = PaneCaptionOrigin(interior, TPaneAlignment::Left, pane->CaptionOffset(), textHeight);
    // One pixel more in each direction takes in the embossed copy, which is shifted right and
    // down.
    const TRect caption = Bounds(pane->Left() + at.X, pane->Top() + at.Y, textWidth + 1, textHeight + 1);
    EXPECT_GT(count(caption, clBtnShadow), textWidth / 2) << "the caption's letters";
    EXPECT_GT(count(caption, clBtnHighlight), textWidth / 4) << "their embossed copy";
    const TRect past =
        Rect(caption.Right + 2, caption.Top, pane->Left() + interior.Right - 1, caption.Bottom);
    // An empty rectangle would count no pixels and let the next check pass without testing
    // anything.
    ASSERT_FALSE(past.IsEmpty());
    EXPECT_EQ(count(past, clBtnShadow) + count(past, clBtnHighlight), 0) << "nothing right of the caption";

    // The progress bar's chunk over 60% of its interior, as the theme draws
    // it there, and not beyond.
    const TRect inside = InflateRect(Rect(0, 0, progress->Width(), progress->Height()), -5, -4);
    const int lit = (inside.Width() * 60 + 50) / 100;
    TBitmap chunk(progress->Width(), progress->Height());
    ASSERT_TRUE(ThemeServices().DrawElement(chunk.Canvas().Handle(), L"PROGRESS", PP_CHUNK, 0,
                                            Rect(inside.Left, inside.Top, inside.Left + lit, inside.Bottom)));
    // The second reference fills the whole interior, because the first has no chunk at the dark
    // probe and could not show what colour must be absent there.
    TBitmap whole(progress->Width(), progress->Height());
    ASSERT_TRUE(ThemeServices().DrawElement(whole.Canvas().Handle(), L"PROGRESS", PP_CHUNK, 0, inside));
    const int middle = (inside.Top + inside.Bottom) / 2;
    // One probe is in the middle of the lit part, the other at nine tenths of the interior, well
    // past 60%. With 140 pixels inside they are at 47 and 131, and the lit part ends at 89.
    const int litX = inside.Left + lit / 2, darkX = inside.Left + inside.Width() * 9 / 10;
    EXPECT_EQ(Hex(bmp.PixelColor(progress->Left() + litX, progress->Top() + middle)),
              Hex(chunk.PixelColor(litX, middle)))
        << "the chunk's colour in the lit part";
    EXPECT_NE(Hex(bmp.PixelColor(progress->Left() + darkX, progress->Top() + middle)),
              Hex(whole.PixelColor(darkX, middle)))
        << "no chunk past 60%";
    ThemeServices().SetVisualStylesOff(true);
}
