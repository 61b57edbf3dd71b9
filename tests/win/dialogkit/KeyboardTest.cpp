// Keys a form answers for its controls: menu and action shortcuts, and F1
// asking the application's help hook for the right topic.
#include "TestWindows.h"

#include "framework/Action.h"
#include "framework/Builder.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"

#include <string>
#include <vector>

using namespace corvale;
using namespace corvale::test;

namespace {

// Holds modifier keys down in the thread's key state for the life of the scope.
class TModifiersDown {
public:
    // The whole table is saved first and the new one starts as a copy of it, so other keys keep
    // their state. The table belongs to the calling thread, so a key message must be pumped while
    // the object lives for its handler to see the modifiers.
    explicit TModifiersDown(std::initializer_list<int> keys)
    {
        GetKeyboardState(FSaved);
        BYTE state[256];
        std::copy(std::begin(FSaved), std::end(FSaved), state);
        // 0x80 is the high bit of a key's byte, which marks it as down.
        for (int k : keys)
            state[k] = 0x80;
        SetKeyboardState(state);
    }
    ~TModifiersDown() { SetKeyboardState(FSaved); }

private:
    BYTE FSaved[256];
};

// A form with a File and a View menu, a free-standing action and one control to take the focus.
// Each handler adds its word to log, so a test can compare both which commands ran and in what
// order.
struct TMenuForm : TForm {
    explicit TMenuForm(TComponent *owner) : TForm(owner)
    {
        SetBounds(0, 0, 300, 200);
        edFirst = Place<TFocusable>(this, Bounds(10, 10, 50, 20));
        menu = new TMainMenu(this);
        TMenuItem *file = menu->Items()->Add("&File");
        miOpen = file->Add("&Open...", [this](TObject *) { log.push_back("open"); }, 1);
        miOpen->SetShortCut(TextToShortCut("Ctrl+O"));
        miSave = file->Add("&Save", [this](TObject *) { log.push_back("save"); }, 2);
        miSave->SetShortCut(TextToShortCut("Ctrl+Shift+S"));
        // Save starts disabled, so a test can show that its shortcut and its menu entry are dead
        // until it is enabled.
        miSave->SetEnabled(false);
        TMenuItem *view = menu->Items()->Add("&View");
        miRefresh = view->Add("&Refresh", [this](TObject *) { log.push_back("refresh"); });
        miRefresh->SetShortCut(TextToShortCut("F5"));
        // The action is tied to no menu item; its shortcut has to be found through the form's
        // actions.
        acFind = new TAction(this);
        acFind->SetShortCut(TextToShortCut("Alt+F3"));
        acFind->OnExecute = [this](TObject *) { log.push_back("find"); };
        SetMenu(menu);
    }
    TFocusable *edFirst;
    TMainMenu *menu;
    TMenuItem *miOpen, *miSave, *miRefresh;
    TAction *acFind;
    std::vector<std::string> log;
};

} // namespace

TEST_F(FrameworkTest, MenuAndActionShortcutsFireTheirItem)
{
    TMenuForm form(nullptr);
    form.Show();
    Pump();
    form.edFirst->SetFocus();
    Pump();
    ASSERT_EQ(GetMenu(form.Handle()), form.menu->Handle()) << "the bar is on the window";
    // Keys are posted to the focused child and not to the form, so a command that fires shows that
    // the form sees its children's keys.
    HWND focus = form.edFirst->Handle();

    // Posted without a modifier scope, as F5 stands alone in its shortcut.
    PostMessageA(focus, WM_KEYDOWN, VK_F5, 0);
    Pump();
    {
        // Pump is called inside the braces: after them Ctrl is up again and the O would be a plain
        // letter.
        TModifiersDown ctrl{VK_CONTROL};
        PostMessageA(focus, WM_KEYDOWN, 'O', 0);
        Pump();
        PostMessageA(focus, WM_KEYDOWN, 'X', 0);
        Pump();
    }
    {
        TModifiersDown ctrlShift{VK_CONTROL, VK_SHIFT};
        // The first S finds Save disabled and must leave no entry; the second, after SetEnabled,
        // must leave one.
        PostMessageA(focus, WM_KEYDOWN, 'S', 0);
        Pump();
        form.miSave->SetEnabled(true);
        PostMessageA(focus, WM_KEYDOWN, 'S', 0);
        Pump();
    }
    // Alt comes with the context bit of a system key.
    PostMessageA(focus, WM_SYSKEYDOWN, VK_F3, 1 << 29);
    Pump();
    form.acFind->SetEnabled(false);
    PostMessageA(focus, WM_SYSKEYDOWN, VK_F3, 1 << 29);
    Pump();
    // Seven keys were posted and four entries are expected: Ctrl+X, the first Ctrl+Shift+S and the
    // second Alt+F3 drop out.
    EXPECT_EQ(form.log, (std::vector<std::string>{"refresh", "open", "save", "find"}))
        << "Ctrl+X has no item; disabled items and actions do not fire";
    form.Hide();
}

TEST_F(FrameworkTest, MenuCommandReachesItsItemAndTheBarShowsShortcuts)
{
    TMenuForm form(nullptr);
    form.Show();
    Pump();
    // Position 0 of the bar is File, the first item added; its entries 0 and 1 are Open and Save.
    HMENU file = GetSubMenu(GetMenu(form.Handle()), 0);
    ASSERT_NE(file, nullptr);
    char text[64] = {};
    GetMenuStringA(file, 0, text, sizeof text, MF_BYPOSITION);
    // The tab parts the caption from the shortcut text, which Windows sets in a column of its own.
    EXPECT_STREQ(text, "&Open...\tCtrl+O");
    EXPECT_TRUE(GetMenuState(file, 1, MF_BYPOSITION) & MF_GRAYED);

    form.miSave->SetEnabled(true);
    form.miSave->SetChecked(true);
    // The sub-menu is fetched again, since this test does not rely on the handles surviving a
    // change.
    file = GetSubMenu(GetMenu(form.Handle()), 0);
    EXPECT_FALSE(GetMenuState(file, 1, MF_BYPOSITION) & MF_GRAYED) << "the bar follows its items";
    EXPECT_TRUE(GetMenuState(file, 1, MF_BYPOSITION) & MF_CHECKED);

    // The id is read from the system menu itself, so the message is the one a real click would
    // give; the zero high word marks it as coming from a menu.
    const UINT saveId = GetMenuItemID(file, 1);
    PostMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(saveId, 0), 0);
    Pump();
    EXPECT_EQ(form.log, (std::vector<std::string>{"save"}));

    TImageList images(nullptr, 16, 16);
    // Each pixel has 0xFF in the top byte and in the lowest, none in red and green: opaque blue.
    // It must come back below as 0x0000FF.
    images.AddPixels(16, 16, std::vector<std::uint32_t>(16 * 16, 0xFF0000FF), clNone);
    form.menu->SetImages(&images);
    form.miOpen->SetImageIndex(0);
    file = GetSubMenu(GetMenu(form.Handle()), 0);
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_BITMAP;
    ASSERT_TRUE(GetMenuItemInfoA(file, 0, TRUE, &info));
    EXPECT_NE(info.hbmpItem, nullptr) << "the item shows its image";
    {
        BITMAPINFO bits{};
        // The negative height asks for rows from the top down, so index 8 * 16 + 8 is row 8,
        // column 8, about the middle of the image.
        bits.bmiHeader = {sizeof bits.bmiHeader, 16, -16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        std::vector<std::uint32_t> pixels(16 * 16);
        HDC screen = GetDC(nullptr);
        EXPECT_EQ(GetDIBits(screen, info.hbmpItem, 0, 16, pixels.data(), &bits, DIB_RGB_COLORS), 16);
        ReleaseDC(nullptr, screen);
        // The mask drops the top byte, so only the colour is compared.
        EXPECT_EQ(pixels[8 * 16 + 8] & 0xFFFFFFu, 0x0000FFu) << "the image in its own colours";
    }
    info.hbmpItem = nullptr;
    ASSERT_TRUE(GetMenuItemInfoA(file, 1, TRUE, &info));
    EXPECT_EQ(info.hbmpItem, nullptr) << "an item without an image shows none";
    // The image list was declared after the form and is destroyed before it, so the menu has to
    // let go of it while both exist.
    form.menu->SetImages(nullptr);

    form.RecreateWnd();
    // Makes sure that there is a window again before its menu is compared.
    form.HandleNeeded();
    Pump();
    EXPECT_EQ(GetMenu(form.Handle()), form.menu->Handle()) << "a new window gets the bar again";
    form.Hide();
}

TEST_F(FrameworkTest, ACommandsStateChangesItsEntryWithoutBuildingTheBarAnew)
{
    TMenuForm form(nullptr);
    TMenuItem *view = form.menu->Items()->Items(1);
    TImageList images(nullptr, 16, 16);
    images.AddPixels(16, 16, std::vector<std::uint32_t>(16 * 16, 0xFF0000FF), clNone);
    form.menu->SetImages(&images);
    form.miOpen->SetImageIndex(0);
    // The hidden item has a child that is disabled later: a change to something with no entry on
    // the bar must not disturb the entries that are there.
    TMenuItem *hidden = form.menu->Items()->Add("&Hidden");
    TMenuItem *inside = hidden->Add("&Inside");
    hidden->SetVisible(false);
    // Entries that open sub-menus, one after a hidden item, one inside another.
    TMenuItem *fileItem = form.menu->Items()->Items(0);
    // File now holds Open, Save, the hidden Gone and Recent. Recent is the fourth item but sits at
    // position 2 of the system menu, so an index taken from the items would miss it.
    fileItem->Add("&Gone")->SetVisible(false);
    TMenuItem *recent = fileItem->Add("&Recent");
    // More gets a child of its own, so there is an entry with a sub-menu inside another sub-menu,
    // at position 0 of Recent with One at 1.
    TMenuItem *more = recent->Add("&More");
    more->Add("&Two");
    recent->Add("&One");
    form.Show();
    Pump();
    const HMENU bar = GetMenu(form.Handle());
    HMENU file = GetSubMenu(bar, 0);
    auto bitmapOf = [&](UINT position) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_BITMAP;
        GetMenuItemInfoA(file, position, TRUE, &info);
        return info.hbmpItem;
    };
    // Kept so that it can be compared with the greyed image and then checked for having been
    // freed.
    const HBITMAP enabledImage = bitmapOf(0);

    form.miSave->SetEnabled(true);
    form.miSave->SetChecked(true);
    form.miOpen->SetEnabled(false);
    inside->SetEnabled(false);
    // The bar and file handles are from before the changes on purpose; a bar built anew would have
    // another handle.
    EXPECT_EQ(GetMenu(form.Handle()), bar) << "the same system menu";
    EXPECT_FALSE(GetMenuState(file, 1, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(file, 1, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_TRUE(GetMenuState(file, 0, MF_BYPOSITION) & MF_GRAYED);
    const HBITMAP disabledImage = bitmapOf(0);
    EXPECT_NE(disabledImage, nullptr);
    EXPECT_NE(disabledImage, enabledImage) << "a disabled command shows its image greyed";
    // GetObjectType gives 0 for a handle that is no longer a GDI object, so 0 here means that the
    // replaced bitmap does not leak.
    EXPECT_EQ(GetObjectType(enabledImage), 0u) << "the enabled image is freed";

    // An entry that opens a sub-menu changes in place too.
    recent->SetEnabled(false);
    more->SetEnabled(false);
    view->SetEnabled(false);
    // The checks below read through the old handles, so the test stops if the bar was replaced.
    ASSERT_EQ(GetMenu(form.Handle()), bar) << "the same system menu";
    EXPECT_TRUE(GetMenuState(file, 2, MF_BYPOSITION) & MF_GRAYED) << "after the hidden item's place";
    const HMENU recentMenu = GetSubMenu(file, 2);
    ASSERT_NE(recentMenu, nullptr);
    EXPECT_TRUE(GetMenuState(recentMenu, 0, MF_BYPOSITION) & MF_GRAYED);
    // One stands next to More and keeps its state: disabling Recent and More must not grey it.
    EXPECT_FALSE(GetMenuState(recentMenu, 1, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(bar, 1, MF_BYPOSITION) & MF_GRAYED);
    view->SetEnabled(true);
    EXPECT_FALSE(GetMenuState(bar, 1, MF_BYPOSITION) & MF_GRAYED);

    // A new caption or shortcut is the entry's new text, in place too.
    form.miSave->SetCaption("Save &All");
    form.miSave->SetShortCut(TextToShortCut("Ctrl+S"));
    recent->SetCaption("Re&cent Files");
    view->SetCaption("&Look");
    ASSERT_EQ(GetMenu(form.Handle()), bar) << "the same system menu";
    const auto textOf = [](HMENU menu, UINT position) {
        char text[64] = {};
        GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
        return std::string(text);
    };
    EXPECT_EQ(textOf(file, 1), "Save &All\tCtrl+S");
    EXPECT_EQ(textOf(file, 2), "Re&cent Files");
    EXPECT_EQ(GetSubMenu(file, 2), recentMenu) << "its sub-menu stays";
    EXPECT_EQ(textOf(bar, 1), "&Look");
    EXPECT_TRUE(GetMenuState(file, 1, MF_BYPOSITION) & MF_CHECKED) << "the state stays";

    // The commands still reach their items; a structural change builds anew.
    const UINT saveId = GetMenuItemID(file, 1);
    // The id was read after the caption and shortcut changed, so this also shows that the new text
    // left the entry tied to its item.
    PostMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(saveId, 0), 0);
    Pump();
    EXPECT_EQ(form.log, (std::vector<std::string>{"save"}));
    view->Add("&Zoom");
    // The bar is fetched again, as adding an item may replace it. View then has Refresh and Zoom,
    // which makes 2.
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(GetMenu(form.Handle()), 1)), 2);
    // So is a caption that makes the item a separator.
    form.miRefresh->SetCaption("-");
    EXPECT_TRUE(GetMenuState(GetSubMenu(GetMenu(form.Handle()), 1), 0, MF_BYPOSITION) & MF_SEPARATOR);
    // As the image list dies before the form, the menu is parted from it here.
    form.menu->SetImages(nullptr);
    form.Hide();
}

TEST_F(FrameworkTest, F1AsksTheHelpHookForTheNearestTopic)
{
    std::vector<std::string> asked;
    // Writes down each request as "command:topic" and returns true. The command HELP_CONTEXT is 1,
    // so topic 902 is logged as "1:902".
    app->OnHelp = [&](std::uint16_t command, std::uintptr_t data, bool &) {
        asked.push_back(std::to_string(command) + ":" + std::to_string(data));
        return true;
    };
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    form.SetHelpContext(12);
    TFocusable *own = nullptr, *inherits = nullptr, *plain = nullptr;
    {
        TLoadingScope loading(&form);
        own = Place<TFocusable>(&form, Bounds(10, 10, 50, 20), [](TFocusable &c) { c.SetHelpContext(902); });
        // A focusable control serves as the container here, with a topic of its own for its child
        // to inherit.
        auto *panel = Place<TFocusable>(&form, Bounds(10, 40, 200, 100), [](TFocusable &c) {
            c.SetHelpContext(14);
            c.SetTabStop(false);
        });
        // This control has no topic, so the search goes up to the panel's 14. The next one sits
        // directly on the form and gets 12.
        inherits = Place<TFocusable>(panel, Bounds(10, 10, 50, 20));
        plain = Place<TFocusable>(&form, Bounds(100, 10, 50, 20));
    }
    form.Show();
    Pump();
    for (TFocusable *c : {own, inherits, plain}) {
        c->SetFocus();
        Pump();
        PostMessageA(c->Handle(), WM_KEYDOWN, VK_F1, 0);
        Pump();
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"1:902", "1:14", "1:12"}))
        << "HELP_CONTEXT with the control's topic, its parent's, then the form's";
    form.Hide();
}

TEST_F(FrameworkTest, MinimizeAndRestoreTellTheProgram)
{
    TForm main(nullptr);
    main.SetBounds(50, 50, 300, 200);
    app->SetMainForm(&main);
    std::vector<std::string> log;
    app->OnMinimize = [&](TObject *) { log.push_back("minimize"); };
    app->OnRestore = [&](TObject *) { log.push_back("restore"); };
    main.Show();
    Pump();
    app->Minimize();
    Pump();
    EXPECT_TRUE(IsIconic(main.Handle()));
    EXPECT_TRUE(app->Minimized());
    // The program is already minimized, so this second call must not fire OnMinimize again.
    app->Minimize();
    Pump();
    app->Restore();
    Pump();
    EXPECT_FALSE(IsIconic(main.Handle()));
    EXPECT_FALSE(app->Minimized());
    EXPECT_EQ(log, (std::vector<std::string>{"minimize", "restore"})) << "once each";

    // Bringing the program to the front activates its window again after
    // another program's window took the front; the switch may come after
    // the call returns.
    HWND foreign = CreateWindowExA(0, "STATIC", "other program", WS_POPUP | WS_VISIBLE, 400, 50, 200, 100, nullptr,
                                   nullptr, GetModuleHandleA(nullptr), nullptr);
    // Looks up to 100 times with a pause of 10 ms, so about a second, and pumps in between because
    // the switch needs its messages handled. The comparison after the loop gives the result,
    // whichever way the loop ended.
    auto waitForeground = [](HWND wnd) {
        for (int i = 0; i < 100 && GetForegroundWindow() != wnd; ++i) {
            Pump();
            Sleep(10);
        }
        return GetForegroundWindow() == wnd;
    };
    SetForegroundWindow(foreign);
    ASSERT_TRUE(waitForeground(foreign));
    app->BringToFront();
    EXPECT_TRUE(waitForeground(main.Handle()));
    DestroyWindow(foreign);
    // The main form is a local of this test, so the application must drop its pointer before the
    // form is destroyed.
    app->SetMainForm(nullptr);
    main.Hide();
}

TEST_F(FrameworkTest, RunLeavesTheMainFormHiddenWhenAskedTo)
{
    TForm main(nullptr);
    app->SetMainForm(&main);
    app->SetShowMainForm(false);
    // Starts as true, so the check passes only if the idle handler ran and saw the form hidden.
    bool visibleAtIdle = true;
    app->OnIdle = [&](TObject *, bool &) {
        visibleAtIdle = main.Visible();
        // Ends the loop that Run is in; without it the call below would not return.
        app->Terminate();
    };
    app->Run();
    EXPECT_FALSE(visibleAtIdle);
    app->SetMainForm(nullptr);
}

TEST_F(FrameworkTest, SessionEndAsksEachFormsCloseQuery)
{
    TForm form(nullptr);
    bool allow = false;
    // The handler captures allow by reference, so the same one refuses first and agrees once the
    // variable is changed.
    form.OnCloseQuery = [&](TObject *, bool &canClose) { canClose = allow; };
    form.Show();
    Pump();
    // Sent and not posted, because the answer is the message's return value: 0 refuses the end of
    // the session, anything else agrees.
    EXPECT_EQ(SendMessageA(form.Handle(), WM_QUERYENDSESSION, 0, 0), 0) << "refused";
    allow = true;
    EXPECT_NE(SendMessageA(form.Handle(), WM_QUERYENDSESSION, 0, 0), 0);
    form.Hide();
}
