// The frame controller pushing settings to fake controls, its obsolete
// properties, and the shared blink timer walking its clients.
#include "controls/FcBlinkingControlsList.h"
#include "controls/FcFrameController.h"
#include "framework/Messages.h"

#include <gtest/gtest.h>

using namespace corvale;

namespace {

// Copies the settings itself when told.
class NotifiedControl : public TControl, public IFcFrameSettingsNotification {
public:
    // The TControl base is built before link, so the link gets a pointer to a control whose base
    // part already exists.
    explicit NotifiedControl(TComponent *owner) : TControl(owner), link(this) {}
    void UpdateFrameSettings() override
    {
        // The count goes up before the callback runs, so a callback that reads updates already
        // sees the present call.
        ++updates;
        if (onUpdate)
            onUpdate();
    }
    // Passing the notification on to link is what lets the link drop a controller that is being
    // freed. Without that call link.Get() would keep pointing at a dead object, and the last check
    // of FreeingEitherSideUnhooksTheOther depends on it.
    void Notification(TComponent *component, TOperation operation) override
    {
        TControl::Notification(component, operation);
        link.Notification(component, operation);
    }
    int updates = 0;
    std::function<void()> onUpdate;
    TFcFrameControllerLink link;
};

// Takes the settings by name; may lack FlatButtons.
class NamedControl : public TControl, public IFcPublishedProperties {
public:
    explicit NamedControl(TComponent *owner, bool flatButtons = true)
        : TControl(owner), hasFlatButtons(flatButtons), link(this)
    {
    }
    // Returning false reports that the control has no such property. A refused name leaves no
    // entry in got, so the tests see accepted assignments alone.
    bool SetPublishedProperty(const std::string &name, const TPropertyValue &value) override
    {
        if (name == "FlatButtons" && !hasFlatButtons)
            return false;
        got.push_back({name, value});
        return true;
    }
    void Notification(TComponent *component, TOperation operation) override
    {
        TControl::Notification(component, operation);
        link.Notification(component, operation);
    }
    // The names keep the order in which they were pushed and repeat if pushed twice, so comparing
    // the result checks order and number as well as content.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> n;
        for (const auto &p : got)
            n.push_back(p.Name);
        return n;
    }
    bool hasFlatButtons;
    std::vector<TPropertyAssignment> got;
    TFcFrameControllerLink link;
};

using Names = std::vector<std::string>;

// Setting the link already registers the control and pushes to it. The AddControl that follows is
// a duplicate, so the control count and the update count both have to stay at 1.
TEST(FrameController, RegistersOnceAndPushesEverythingOnRegistration)
{
    TFcFrameController fc(nullptr);
    NotifiedControl a(nullptr);
    a.link.Set(&fc);
    fc.AddControl(&a);
    EXPECT_EQ(fc.ControlCount(), 1);
    EXPECT_EQ(a.updates, 1);

    NamedControl b(nullptr);
    b.link.Set(&fc);
    EXPECT_EQ(b.got.size(), 14u) << "everything, Color included while ParentColor is false";
    // Setting a link to null takes its control off the controller's list, which the count of 0
    // confirms.
    a.link.Set(nullptr);
    b.link.Set(nullptr);
    EXPECT_EQ(fc.ControlCount(), 0);
}

// Clearing got before a step limits the next comparison to what that step pushed. The steps build
// on each other: the focus colour, ParentColor and Color left by one are the starting point of the
// next.
TEST(FrameController, ColourSettersFollowTheirRules)
{
    TFcFrameController fc(nullptr);
    NamedControl c(nullptr);
    c.link.Set(&fc);
    c.got.clear();

    fc.SetColor(clYellow);
    EXPECT_EQ(fc.FocusColor(), clYellow) << "FocusColor follows Color";
    // FocusColor changed along with Color, yet the push names Color alone.
    EXPECT_EQ(c.Names(), Names{"Color"});
    fc.SetFocusColor(clAqua);
    fc.SetColor(clLime);
    EXPECT_EQ(fc.FocusColor(), clAqua) << "set on its own, it stays";

    c.got.clear();
    fc.SetParentColor(true);
    EXPECT_EQ(c.Names(), Names{"ParentColor"});
    c.got.clear();
    fc.SetParentColor(false);
    // Turning ParentColor off also sends the controller's own colour, and it comes second. Turning
    // it on, as above, sends ParentColor by itself.
    EXPECT_EQ(c.Names(), (Names{"ParentColor", "Color"}));
    fc.SetParentColor(true);
    c.got.clear();
    // ParentColor is true at this point, so this one call changes two settings, while the control
    // is told of Color only.
    fc.SetColor(clRed);
    EXPECT_FALSE(fc.ParentColor()) << "a colour of its own ends ParentColor";
    EXPECT_EQ(c.Names(), Names{"Color"});

    c.got.clear();
    fc.SetColor(clRed);
    EXPECT_TRUE(c.got.empty()) << "no change, no push";
}

TEST(FrameController, HotTrackShowsTheFramesAndResetsSides)
{
    TFcFrameController fc(nullptr);
    // Starting from the top side alone makes the later reset to all sides visible.
    fc.SetFrameSides(TSides{sdTop});
    NamedControl c(nullptr, false);
    c.link.Set(&fc);
    c.got.clear();
    fc.SetFrameHotTrack(true);
    EXPECT_TRUE(fc.FrameVisible());
    EXPECT_EQ(fc.FrameSides(), AllSides());
    // FrameVisible goes out before FrameHotTrack. FrameSides has changed too, but it must not
    // appear in this list.
    EXPECT_EQ(c.Names(), (Names{"FrameVisible", "FrameHotTrack"})) << "the sides reset without a push";

    c.got.clear();
    fc.SetFlatButtons(false);
    EXPECT_TRUE(c.got.empty()) << "a control without FlatButtons is skipped";
}

TEST(FrameController, UpdatesBatchAndAssignPushesOnce)
{
    TFcFrameController fc(nullptr);
    NotifiedControl c(nullptr);
    c.link.Set(&fc);
    c.updates = 0;
    // The calls nest. Two setters run at depth 2, the first EndUpdate lowers the depth to 1 and
    // pushes nothing, and the second reaches 0 and sends both changes as one update.
    fc.BeginUpdate();
    fc.BeginUpdate();
    fc.SetFrameStyle(fsLowered);
    fc.SetFrameColor(clRed);
    fc.EndUpdate();
    EXPECT_EQ(c.updates, 0);
    fc.EndUpdate();
    EXPECT_EQ(c.updates, 1);
    fc.EndUpdate(); // unbalanced: the counter stays at 0
    EXPECT_EQ(c.updates, 2);

    TFcFrameController other(nullptr);
    other.SetFrameStyle(fsGroove);
    other.SetColor(clNavy);
    TFcRegIniFile ini(nullptr);
    other.SetRegIniFile(&ini);
    c.updates = 0;
    // The source differs in style and in colour, and still the control gets a single update,
    // because the copy is batched.
    fc.Assign(&other);
    EXPECT_EQ(c.updates, 1);
    EXPECT_EQ(fc.FrameStyle(), fsGroove);
    EXPECT_EQ(fc.Color(), clNavy);
    EXPECT_EQ(fc.RegIniFile(), nullptr) << "RegIniFile is not copied";
    // A source that is not a frame controller is refused with an exception.
    EXPECT_THROW(fc.Assign(&ini), std::invalid_argument);
}

TEST(FrameController, ObsoleteFrameFlatLoadsAsHotTrackedStatusFrames)
{
    TComponent form(nullptr);
    // The form owns the controller, so the form's BeginLoading and EndLoading reach it. The
    // controller must not be deleted here.
    auto *fc = new TFcFrameController(&form);
    NotifiedControl c(nullptr);
    c.link.Set(fc);
    form.BeginLoading();
    // Registration has already pushed once, so the count restarts here and later checks see
    // loading alone.
    c.updates = 0;
    TFiler filer;
    fc->DefineProperties(filer);
    TStoredToken flat;
    flat.Kind = TStoredToken::tkBoolean;
    flat.Boolean = true;
    TStoredToken dropped;
    dropped.Kind = TStoredToken::tkIdent;
    dropped.Text = "fsWhatever";
    // The tokens are read in order, so the boolean serves FrameFlat and the identifier serves
    // FrameFlatStyle. The ReadProperty calls below have to keep that order.
    TReader reader({flat, dropped});
    EXPECT_TRUE(filer.ReadProperty("FrameFlat", reader));
    // The identifier names no style, but the read still succeeds. Its value is thrown away, and
    // the styles checked at the end do not come from it.
    EXPECT_TRUE(filer.ReadProperty("FrameFlatStyle", reader));
    EXPECT_EQ(c.updates, 0) << "fields set directly while loading";
    form.EndLoading();
    EXPECT_EQ(c.updates, 1) << "Loaded pushes everything once";
    EXPECT_TRUE(fc->FrameHotTrack());
    EXPECT_EQ(fc->FrameStyle(), fsStatus);
    EXPECT_EQ(fc->FrameHotStyle(), fsLowered);
}

// The controls register in the order a, b, survivor. The handler of a therefore frees a control
// that the running push has not reached yet, and the one after it must still be updated exactly
// once.
TEST(FrameController, FreeingEitherSideUnhooksTheOther)
{
    auto *fc = new TFcFrameController(nullptr);
    auto *a = new NotifiedControl(nullptr);
    auto *b = new NotifiedControl(nullptr);
    NotifiedControl survivor(nullptr);
    a->link.Set(fc);
    b->link.Set(fc);
    survivor.link.Set(fc);
    // A handler that frees another registered control while the push walks the list.
    a->onUpdate = [&] {
        // The destructor of b takes it off the list in the middle of the walk. Clearing the
        // pointer makes a second run of this handler harmless, since deleting null does nothing.
        delete b;
        b = nullptr;
    };
    survivor.updates = 0;
    fc->SetFrameStyle(fsRaised);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(survivor.updates, 1);
    EXPECT_EQ(fc->ControlCount(), 2);
    delete a;
    EXPECT_EQ(fc->ControlCount(), 1);

    auto *ini = new TFcRegIniFile(nullptr);
    fc->SetRegIniFile(ini);
    ini->SetPath("Software\\Corvale");
    EXPECT_TRUE(ini->Changed());
    // The controller only refers to the ini file. Freeing the file has to clear that reference, or
    // RegIniFile() would return a dangling pointer.
    delete ini;
    EXPECT_EQ(fc->RegIniFile(), nullptr);

    // The survivor is still registered here, so this delete tests the opposite direction, from the
    // controller to its control.
    delete fc;
    EXPECT_EQ(survivor.link.Get(), nullptr) << "the control hears that its controller went";
}

// A blink-capable control that records the state messages it receives.
class BlinkControl : public TControl {
public:
    explicit BlinkControl(bool blinking) : TControl(nullptr), blinking(blinking)
    {
        // Registration comes last in the constructor, when blinking already has its value for the
        // query message.
        TFcBlinkingControlsList::AddControl(this);
    }
    // This may run for a control that has already left the list, or when no list exists any more,
    // as happens to first in the last test. RemoveControl has to accept both.
    ~BlinkControl() override { TFcBlinkingControlsList::RemoveControl(this); }
    bool blinking;
    std::vector<int> states;
    std::function<void()> onState;

protected:
    void WndProc(TMessage &m) override
    {
        // The list asks before it sends a state. A result of 0 keeps the control registered but
        // spares it the state messages.
        if (m.Msg == CM_FCBLINKQUERY) {
            m.Result = blinking ? 1 : 0;
            return;
        }
        if (m.Msg == CM_FCBLINKSTATE) {
            states.push_back(static_cast<int>(m.WParam));
            // The handler comes after the state is recorded, so it may change the list or free
            // other controls without losing this entry.
            if (onState)
                onState();
            return;
        }
        TControl::WndProc(m);
    }
};

TEST(BlinkingControlsList, TicksFlipTheStateForBlinkingControlsOnly)
{
    // The list is shared by the whole process. A client left over from another test would upset
    // the counts below, hence the ASSERT that stops at once.
    ASSERT_EQ(TFcBlinkingControlsList::Instance(), nullptr);
    {
        // The inner scope ends both controls before the final check. The one that does not blink
        // is counted too, so Count() is 2.
        BlinkControl on(true), off(false);
        auto *list = TFcBlinkingControlsList::Instance();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->Count(), 2);
        EXPECT_TRUE(list->Timer().Running());
        EXPECT_EQ(list->Timer().Interval(), 500u);
        // The list starts in the on state with 500. The first Fire turns it off and sets 300, the
        // second turns it on and goes back to 500, so the blinking control records 0 and then 1.
        list->SetIntervalOff(300);
        list->Timer().Fire();
        EXPECT_FALSE(list->BlinkState());
        EXPECT_EQ(list->Timer().Interval(), 300u) << "the off phase lasts the off interval";
        list->Timer().Fire();
        EXPECT_EQ(list->Timer().Interval(), 500u);
        EXPECT_EQ(on.states, (std::vector<int>{0, 1}));
        EXPECT_TRUE(off.states.empty());
    }
    EXPECT_EQ(TFcBlinkingControlsList::Instance(), nullptr) << "the last control frees the timer";
}

TEST(BlinkingControlsList, HandlersMayFreeClientsWhileTheTickWalks)
{
    auto *first = new BlinkControl(true);
    auto *second = new BlinkControl(true);
    auto *third = new BlinkControl(true);
    first->onState = [&] {
        delete second;
        second = nullptr;
    };
    // Tick is called directly, without the timer. The handler of first frees second before its
    // turn, third still gets one state, and two clients remain.
    TFcBlinkingControlsList::Instance()->Tick();
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(third->states.size(), 1u);
    EXPECT_EQ(TFcBlinkingControlsList::Instance()->Count(), 2);

    // The last clients leave from inside the tick: one is freed, the
    // other takes itself off the list.
    first->onState = [&] {
        delete third;
        third = nullptr;
        // Here first leaves the list while its own message is being handled. With third gone as
        // well the list is empty, yet the Tick that called this handler has still to return.
        TFcBlinkingControlsList::RemoveControl(first);
    };
    TFcBlinkingControlsList::Instance()->Tick();
    EXPECT_EQ(third, nullptr);
    // The instance is fetched again because the list used for the Tick above no longer exists.
    EXPECT_EQ(TFcBlinkingControlsList::Instance(), nullptr);
    delete first;

    BlinkControl again(true);
    EXPECT_NE(TFcBlinkingControlsList::Instance(), nullptr) << "a new control starts a new list";
    EXPECT_TRUE(TFcBlinkingControlsList::Instance()->BlinkState()) << "starting on";
}

} // namespace
