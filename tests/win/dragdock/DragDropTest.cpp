// Drag and drop between controls with real mouse input: the threshold, what
// the controls under the pointer are asked and told, the cursor, a drop in
// another window, and the ways a drag is called off (Escape, a lost capture,
// a handler that frees the dragged control).
#include "DragFixture.h"

#include "framework/GraphicControl.h"
#include "framework/Panel.h"

#include <string>
#include <vector>

using namespace corvale;
using corvale::test::DragTest;

namespace {

// Adds only the inherited constructors; all dragging behaviour comes from the framework's classes.
class TDragPanel : public TCustomPanel {
public:
    using TCustomPanel::TCustomPanel;
};

// A control without a window of its own.
class TDropSpot : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
};

// A form with a source panel on the left and a target panel on the right.
struct TTwoPanels {
    TForm form{nullptr};
    TDragPanel *source = nullptr, *target = nullptr;
    std::vector<std::string> log;

    // An automatic drag records what the target and the source hear.
    explicit TTwoPanels(TDragMode mode = dmAutomatic)
    {
        TLoadingScope loading(&form);
        form.SetBounds(100, 100, 420, 220);
        source =
            Place<TDragPanel>(&form, Bounds(10, 10, 150, 150), [](TDragPanel &p) { p.SetCaption("Source"); });
        target = Place<TDragPanel>(&form, Bounds(220, 10, 150, 150),
                                   [](TDragPanel &p) { p.SetCaption("Target"); });
        // With the automatic mode a press on the source starts the drag. Tests that pass dmManual
        // call BeginDrag themselves.
        source->SetDragMode(mode);
        Record();
    }
    void Record()
    {
        // Indexed by the drag state's value, so the order of the words must match the enumeration:
        // 0 is enter, 1 is leave and 2 is over.
        static const char *const states[] = {"enter", "leave", "over"};
        // Accepts in every state. Tests that need a refusal or a side effect replace this handler
        // after construction.
        target->OnDragOver = [this](TObject *, TObject *src, int, int, TDragState state, bool &accept) {
            log.push_back(std::string(states[state]) + (src == source ? " source" : " ?"));
            accept = true;
        };
        target->OnDragDrop = [this](TObject *, TObject *src, int x, int y) {
            log.push_back("drop " + std::to_string(x) + "," + std::to_string(y) +
                          (src == source ? " source" : " ?"));
        };
        // Only the recorded target is known by name; a drag that ends on anything else is logged
        // as "end ?", and one without a target as "end none".
        source->OnEndDrag = [this](TObject *, TObject *on, int, int) {
            log.push_back(on == target ? "end target" : on ? "end ?" : "end none");
        };
    }
    // The log with repeated "over" lines folded into one.
    std::vector<std::string> Folded() const
    {
        // The number of "over" calls depends on how many mouse moves arrive, so tests compare this
        // form. Only neighbours are folded: enter, over, over, drop becomes enter, over, drop,
        // while an "over" after a "leave" would still show.
        std::vector<std::string> out;
        for (const std::string &line : log)
            if (out.empty() || out.back() != line)
                out.push_back(line);
        return out;
    }
};

// Presses on the source and drags onto the target.
class TwoPanelsTest : public DragTest {
protected:
    // Returns with the button still down and the pointer over the target, so each caller has to
    // release it.
    void DragOntoTarget(TTwoPanels &w)
    {
        ShowInFront(w.form);
        MoveTo(CentreOf(*w.source));
        Press();
        Glide(CentreOf(*w.target));
    }
};

} // namespace

TEST_F(DragTest, AnAutomaticDragDropsOnAControlThatAccepts)
{
    TTwoPanels w;
    bool clicked = false;
    w.source->OnClick = [&](TObject *) { clicked = true; };
    ShowInFront(w.form);

    MoveTo(CentreOf(*w.source));
    Press();
    // The source counts as dragging from the press on, before the pointer has moved far enough for
    // any target to be asked.
    EXPECT_TRUE(w.source->Dragging());
    EXPECT_TRUE(DragHoldsMouse());
    // Within the system's drag distance nothing is dragged yet.
    const TSize t = SystemDragThreshold();
    // One pixel short of the limit: with a threshold of 4 the pointer moves 3, and the target must
    // not hear of it.
    MoveTo({Cursor().X + t.cx - 1, Cursor().Y});
    EXPECT_TRUE(w.log.empty());
    Glide(CentreOf(*w.target));
    EXPECT_EQ(GetCursor(), CursorHandle(crDrag)) << "the drag cursor over a control that accepts";
    // Taken before the release, while the pointer is where the drop will happen. The drop handler
    // reports its point in the target's own client coordinates, so the screen position is
    // converted.
    const TPoint drop = w.target->ScreenToClient(Cursor());
    Release();
    EXPECT_TRUE(WaitFor([&] { return !w.source->Dragging(); }));
    EXPECT_EQ(w.Folded(), (std::vector<std::string>{"enter source", "over source",
                                                    "drop " + std::to_string(drop.X) + "," +
                                                        std::to_string(drop.Y) + " source",
                                                    "end target"}));
    EXPECT_FALSE(clicked) << "the press belonged to the drag";
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(errors.empty());
}

TEST_F(DragTest, APressThatStaysWithinTheThresholdDropsNothing)
{
    TTwoPanels w;
    ShowInFront(w.form);
    MoveTo(CentreOf(*w.source));
    Press();
    Release();
    EXPECT_TRUE(WaitFor([&] { return !w.source->Dragging(); }));
    // The raw log is compared here: the source hears one end without a target, and the target
    // hears nothing.
    EXPECT_EQ(w.log, std::vector<std::string>{"end none"});
}

TEST_F(DragTest, WhereNothingAcceptsTheCursorSaysNoAndNothingDrops)
{
    TTwoPanels w(dmManual);
    // Replaces the recording handler with one that refuses. The source's end handler is still the
    // recorded one, so both write to the same log.
    w.target->OnDragOver = [&](TObject *, TObject *, int, int, TDragState state, bool &accept) {
        accept = false;
        w.log.push_back(state == dsDragLeave ? "leave" : "asked");
    };
    ShowInFront(w.form);
    MoveTo(CentreOf(*w.source));
    // Passing true starts the drag at once, with no button held and no distance to cover.
    w.source->BeginDrag(true);
    Glide(CentreOf(*w.target));
    EXPECT_EQ(GetCursor(), CursorHandle(crNoDrop));
    // No button is down yet, so a full press and release is needed to finish this drag.
    Press();
    Release();
    EXPECT_TRUE(WaitFor([&] { return !w.source->Dragging(); }));
    // A target that refused is told the drag has left it and gets no drop; the source hears its
    // end last.
    EXPECT_EQ(w.Folded(), (std::vector<std::string>{"asked", "leave", "end none"}));
}

TEST_F(TwoPanelsTest, EscapeAndALostCaptureCallTheDragOff)
{
    // Both ways of calling off must give the same log, so they share one body with fresh panels
    // each time.
    for (const char *how : {"escape", "capture"}) {
        SCOPED_TRACE(how);
        TTwoPanels w;
        DragOntoTarget(w);
        ASSERT_TRUE(w.source->Dragging());
        if (std::string(how) == "escape") {
            Key(VK_ESCAPE);
        } else {
            // Taking the capture for the form takes it away from the drag's own window, which
            // Windows tells of the loss.
            SetCapture(w.form.Handle());
            Pump();
        }
        EXPECT_TRUE(WaitFor([&] { return !w.source->Dragging(); }));
        EXPECT_EQ(w.Folded(),
                  (std::vector<std::string>{"enter source", "over source", "leave source", "end none"}));
        // The button is still down in both rounds, and in the second the form still holds the
        // capture. Both are given back before the log is checked once more.
        Release();
        ReleaseCapture();
        EXPECT_EQ(w.Folded().back(), "end none") << "the release after the end drops nothing";
    }
}

TEST_F(DragTest, TheTargetIsFoundInAnotherWindowOfTheProgramAndWithoutAWindowOfItsOwn)
{
    TTwoPanels w(dmManual);
    TForm other(nullptr);
    // The first form spans 100 to 520 across and this one starts at 600, so neither covers the
    // other.
    other.SetBounds(600, 100, 200, 200);
    // The spot has no window handle, so finding the window under the pointer is not enough; the
    // control has to be found within its form.
    auto *distant = Place<TDropSpot>(&other, Bounds(10, 10, 150, 150));
    bool dropped = false;
    distant->OnDragOver = [](TObject *, TObject *, int, int, TDragState, bool &accept) { accept = true; };
    distant->OnDragDrop = [&](TObject *, TObject *src, int, int) { dropped = src == w.source; };
    ShowInFront(w.form);
    other.Show();
    Pump();
    MoveTo(CentreOf(*w.source));
    Press();
    // Passing false lets the drag wait for the threshold, which the following glide crosses with
    // the button held.
    w.source->BeginDrag(false);
    Glide(CentreOf(*distant), 10);
    Release();
    EXPECT_TRUE(WaitFor([&] { return dropped; }));
    EXPECT_EQ(w.log.back(), "end ?") << "the drag ended on the distant panel";
}

TEST_F(TwoPanelsTest, AHandlerThatFreesTheDraggedControlEndsTheDragCleanly)
{
    TTwoPanels w;
    bool endedAfterFree = false;
    int leaves = 0;
    TLifeGuard sourceAlive(w.source);
    w.source->OnEndDrag = [&](TObject *, TObject *, int, int) { endedAfterFree = true; };
    // The leave branch returns before the delete, so the source is not deleted a second time. The
    // target still gets a source object on leaving, although the dragged control is already gone.
    w.target->OnDragOver = [&](TObject *, TObject *src, int, int, TDragState state, bool &accept) {
        if (state == dsDragLeave) {
            ++leaves;
            EXPECT_NE(src, nullptr);
            return;
        }
        delete w.source;
        // Accepting after the delete must not keep the drag alive.
        accept = true;
    };
    DragOntoTarget(w);
    EXPECT_FALSE(sourceAlive);
    // Checked before the release: the drag has to end during the glide, not when the button goes
    // up.
    EXPECT_EQ(DragControl(), nullptr);
    EXPECT_EQ(DragObject(), nullptr);
    EXPECT_FALSE(DragHoldsMouse());
    EXPECT_FALSE(endedAfterFree) << "no handler of the freed control runs";
    EXPECT_EQ(leaves, 1) << "the target hears the drag left it";
    Release();
    EXPECT_TRUE(errors.empty());
}

TEST_F(TwoPanelsTest, AHandlerThatTakesTheMouseEndsTheDragAndHearsNoMore)
{
    TTwoPanels w;
    // A copy of the recording handler, since the assignment below replaces it. The new one calls
    // it first, so every state is still logged.
    const TDragOverEvent record = w.target->OnDragOver;
    // On entering, WM_CANCELMODE is sent and not posted, so the capture window handles it while
    // this handler is still running. The drag therefore ends inside the enter call.
    w.target->OnDragOver = [&](TObject *sender, TObject *src, int x, int y, TDragState state, bool &accept) {
        record(sender, src, x, y, state, accept);
        // What showing a modal window does first.
        if (state == dsDragEnter)
            SendMessageA(GetCapture(), WM_CANCELMODE, 0, 0);
    };
    DragOntoTarget(w);
    EXPECT_FALSE(w.source->Dragging());
    // Compared unfolded, which also shows that no "over" follows and that the leave and the end
    // each come once.
    EXPECT_EQ(w.log, (std::vector<std::string>{"enter source", "leave source", "end none"}));
    Release();
}
