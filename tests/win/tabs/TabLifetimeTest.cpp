// A page control freed by its own handlers (OnChanging, OnChange, OnTabClick,
// OnClose), from a click, a key, an accelerator, the close button and the
// layout settled while painting: nothing runs after the handler that freed it,
// nothing is reported, and its window is gone.
#include "TabsFixture.h"

#include <functional>

using namespace corvale;
using corvale::test::TabsTest;

// Each case gets its own window with all four handlers installed, but only the one matching freeIn
// deletes the control. Every handler logs its name first and the deleting one adds "free" last, so
// any event fired after the deletion shows up behind "free" in the log.
TEST_F(TabsTest, APageControlFreedByItsOwnHandlers)
{
    enum TFreeIn { inChanging, inChange, inTabClick, inClose };
    struct Case {
        const char *name;
        TFreeIn freeIn;
        std::function<void(MainWindow &)> trigger;
    };
    auto clickSecondTab = [](MainWindow &w) {
        const TRect r = w.pc->TabRect(1);
        SendMessageA(w.pc->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At((r.Left + r.Right) / 2, r.Bottom - 4));
    };
    // The returned closure holds vk by value, so it stays valid after key has returned.
    auto key = [](WPARAM vk) { return [vk](MainWindow &w) { SendMessageA(w.pc->Handle(), WM_KEYDOWN, vk, 0); }; };
    // The current page's tab can no longer be current: the next paint moves
    // the selection on, with its events.
    auto paintAfterDisablingTheCurrentTab = [](MainWindow &w) {
        w.events->SetTabEnabled(false);
        TBitmap scratch(w.pc->Width(), w.pc->Height());
        SendMessageA(w.pc->Handle(), WM_PAINT, reinterpret_cast<WPARAM>(scratch.Canvas().Handle()), 0);
    };
    auto closeButton = [](MainWindow &w) {
        // The handle is copied before the press, so the release does not go through w.pc again.
        HWND b = w.pc->CloseButton()->Handle();
        SendMessageA(b, WM_LBUTTONDOWN, MK_LBUTTON, At(3, 3));
        SendMessageA(b, WM_LBUTTONUP, 0, At(3, 3));
    };
    const Case cases[] = {
        {"OnChanging from a click", inChanging, clickSecondTab},
        {"OnChange from a click", inChange, clickSecondTab},
        {"OnTabClick from a click", inTabClick, clickSecondTab},
        {"OnChanging from an arrow key", inChanging, key(VK_RIGHT)},
        {"OnChange from an arrow key", inChange, key(VK_RIGHT)},
        {"OnTabClick from End", inTabClick, key(VK_END)},
        {"OnTabClick from the accelerator", inTabClick,
         [](MainWindow &w) { SendMessageA(w.pc->Handle(), CM_DIALOGCHAR, 'u', 0); }},
        {"OnChanging while painting", inChanging, paintAfterDisablingTheCurrentTab},
        {"OnChange while painting", inChange, paintAfterDisablingTheCurrentTab},
        {"OnClose from the close button", inClose, closeButton},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MainWindow w;
        w.pc->SetShowCloseButton(true);
        ShowInFront(w.form);
        w.pc->SetFocus();
        Pump();
        // The fixture activates accounts but names events as the default page, and the default
        // wins once loading ends. The triggers depend on this: they move from the first tab to the
        // second.
        ASSERT_EQ(w.pc->ActivePage(), w.events);
        // The guard and the window handle are taken while the control exists, because w.pc dangles
        // once a handler has deleted it.
        TLifeGuard alive(w.pc);
        const HWND window = w.pc->Handle();
        auto handler = [&w, &c](TFreeIn where, std::string name) {
            w.log.push_back(name);
            if (where == c.freeIn) {
                w.log.push_back("free");
                // This stays the last statement: the running closure belongs to an event of the
                // control being deleted, so its captures may be gone afterwards.
                delete w.pc;
            }
        };
        w.pc->OnChanging = [handler](TObject *, int, bool &) { handler(inChanging, "changing"); };
        w.pc->OnChange = [handler](TObject *) { handler(inChange, "change"); };
        w.pc->OnTabClick = [handler](TObject *) { handler(inTabClick, "tab click"); };
        w.pc->OnClose = [handler](TObject *, bool &allow) {
            // The answer is written before the handler can free the control, so nothing is left to
            // do after the deletion.
            allow = true;
            handler(inClose, "close");
        };
        // Drops whatever showing and focusing logged, so that only the trigger's events are
        // judged.
        w.log.clear();
        c.trigger(w);
        Pump();
        EXPECT_FALSE(alive) << "the handler ran and freed the control";
        // Fatal, because back() on an empty vector is undefined.
        ASSERT_FALSE(w.log.empty());
        EXPECT_EQ(w.log.back(), "free") << "nothing after the handler that freed the control";
        EXPECT_FALSE(IsWindow(window));
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
        w.form.Hide();
    }
}
