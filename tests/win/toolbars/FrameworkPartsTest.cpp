// Image lists, pop-up menus behind their seam, actions and their links, and
// the version-information reader.
#include "RecordingPresenter.h"

#include "framework/Action.h"
#include "framework/GraphicControl.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"
#include "controls/FcVersionInfo.h"

#include "controls/logic/StatusBarLogic.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace corvale;
using corvale::test::RecordingPresenter;

namespace {

// A 32-bit DIB with a memory device context, filled with one colour.
struct Surface {
    HDC dc = nullptr;
    HBITMAP bmp = nullptr;
    HGDIOBJ old = nullptr;
    std::uint32_t *bits = nullptr;
    int w, h;
    // The bitmap must be selected into the context before anything can draw on it. The object it
    // displaces is kept so that the destructor can put it back.
    Surface(int width, int height, std::uint32_t fill) : w(width), h(height)
    {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = w;
        // A negative height makes the rows run top down, so row 0 of bits is the top row and At
        // can index with y * w + x.
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void *p = nullptr;
        bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<std::uint32_t *>(p);
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bmp);
        for (int i = 0; i < w * h; ++i)
            bits[i] = fill;
    }
    // The order matters: a bitmap still selected into a context cannot be deleted, so the old
    // object goes back first. Deleting the bitmap also frees the memory behind bits.
    ~Surface()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bmp);
    }
    // $RRGGBB
    std::uint32_t At(int x, int y)
    {
        // GDI may batch its drawing, so the queue is flushed before the memory is read directly.
        // The mask drops the top byte, which is not part of the colour.
        GdiFlush();
        return bits[y * w + x] & 0xFFFFFF;
    }
};

constexpr std::uint32_t Green = 0x00FF00, Red = 0xFF0000, White = 0xFFFFFF, Fuchsia = 0xFF00FF;

// A 16 x 16 image: fuchsia (transparent) border of 2, red ring of 2, white
// centre; the second image of the strip is all blue.
std::vector<std::uint32_t> Strip()
{
    std::vector<std::uint32_t> px(32 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            std::uint32_t c;
            // The blue half is decided first, so the border and ring tests below only see columns
            // 0 to 15. For example (13, 5) passes the border test and is red because x >= 12.
            if (x >= 16)
                c = 0x0000FF;
            else if (x < 2 || y < 2 || x >= 14 || y >= 14)
                c = Fuchsia;
            else if (x < 4 || y < 4 || x >= 12 || y >= 12)
                c = Red;
            else
                c = White;
            px[y * 32 + x] = c;
        }
    return px;
}

// Puts a fixed set of system colours in place for each test and restores the earlier resolver
// afterwards. The resolver is shared state, and the exact greyed colours expected below would
// otherwise depend on the desktop's settings.
class PinnedColours : public ::testing::Test {
protected:
    void SetUp() override { previous_ = SetSysColorResolver(ClassicSysColor); }
    void TearDown() override { SetSysColorResolver(previous_); }
    TSysColorResolver previous_;
};

} // namespace

using ImageListTest = PinnedColours;

TEST_F(ImageListTest, StripsSplitIntoImages)
{
    TImageList list(nullptr);
    // The result is the index of the first image added. A strip 32 wide holds two images of 16, so
    // they become 0 and 1.
    EXPECT_EQ(list.AddPixels(32, 16, Strip(), clFuchsia), 0);
    EXPECT_EQ(list.Count(), 2);
    // 40 / 16 gives two whole images and 8 columns left over. The two land at indexes 2 and 3,
    // which makes the count 4.
    EXPECT_EQ(list.AddPixels(40, 16, std::vector<std::uint32_t>(40 * 16), clNone), 2)
        << "partial image dropped";
    EXPECT_EQ(list.Count(), 4);
    // Narrower than one image, so nothing can be added and the result is -1. The failing calls
    // must leave the count at 4.
    EXPECT_EQ(list.AddPixels(10, 16, std::vector<std::uint32_t>(10 * 16), clNone), -1);
    EXPECT_EQ(list.AddPixels(32, 16, std::vector<std::uint32_t>(5), clNone), -1) << "short pixel buffer";
    EXPECT_EQ(list.Count(), 4);
    EXPECT_NE(list.Handle(), nullptr);
    EXPECT_EQ(ImageList_GetImageCount(list.Handle()), 4);
    // The caller owns the icon it gets and has to destroy it.
    HICON icon = list.GetIcon(1);
    EXPECT_NE(icon, nullptr);
    DestroyIcon(icon);
    EXPECT_EQ(list.GetIcon(9), nullptr);
}

// An icon of one image shows that image with its mask colour transparent,
// whether or not the system list has been made.
TEST_F(ImageListTest, IconShowsItsImage)
{
    TImageList list(nullptr);
    list.AddPixels(32, 16, Strip(), clFuchsia);
    // The pass without the list has to come first, because the call to Handle() is what makes it.
    for (bool madeList : {false, true}) {
        if (madeList) {
            ASSERT_NE(list.Handle(), nullptr);
        }
        HICON icon = list.GetIcon(0);
        ASSERT_NE(icon, nullptr) << madeList;
        Surface s(16, 16, Green);
        EXPECT_TRUE(DrawIconEx(s.dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL));
        EXPECT_EQ(s.At(0, 0), Green) << madeList;
        EXPECT_EQ(s.At(1, 14), Green) << madeList;
        EXPECT_EQ(s.At(2, 2), Red) << madeList;
        EXPECT_EQ(s.At(13, 5), Red) << madeList;
        EXPECT_EQ(s.At(8, 8), White) << madeList;
        DestroyIcon(icon);
        icon = list.GetIcon(1);
        Surface b(16, 16, Green);
        EXPECT_TRUE(DrawIconEx(b.dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL));
        EXPECT_EQ(b.At(0, 0), 0x0000FFu) << madeList;
        EXPECT_EQ(b.At(15, 15), 0x0000FFu) << madeList;
        DestroyIcon(icon);
    }
}

TEST_F(ImageListTest, DrawsEnabledAndGreyed)
{
    TImageList list(nullptr);
    list.AddPixels(32, 16, Strip(), clFuchsia);

    Surface s(40, 20, Green);
    // Image 0 is drawn at (2, 2), so surface point (5, 5) is image point (3, 3) on the ring, and
    // (10, 10) is image point (8, 8) in the centre.
    list.Draw(s.dc, 2, 2, 0, true);
    EXPECT_EQ(s.At(2, 2), Green) << "mask colour is transparent";
    EXPECT_EQ(s.At(5, 5), Red);
    EXPECT_EQ(s.At(10, 10), White);
    list.Draw(s.dc, 20, 2, 1, true);
    EXPECT_EQ(s.At(20, 2), 0x0000FFu);
    list.Draw(s.dc, 0, 0, 7, true); // outside the list: nothing
    EXPECT_EQ(s.At(0, 0), Green);

    // Greyed: the dark ring in shadow ($808080), its highlight ($FFFFFF) one
    // pixel down and right where the shadow does not cover it; the light centre
    // and the transparent border show the background.
    Surface g(20, 20, Green);
    list.Draw(g.dc, 0, 0, 0, false);
    // The ring covers 2 to 13 in both directions. Its highlight is the same shape moved by (1, 1):
    // (14, 14) comes from ring point (13, 13), and (4, 4) from (3, 3). Point (15, 15) would need
    // (14, 14), which is border, so it stays green.
    EXPECT_EQ(g.At(2, 2), 0x808080u);
    EXPECT_EQ(g.At(13, 13), 0x808080u);
    EXPECT_EQ(g.At(14, 14), 0xFFFFFFu) << "highlight below and right of the ring";
    EXPECT_EQ(g.At(4, 4), 0xFFFFFFu) << "highlight inside the ring";
    EXPECT_EQ(g.At(15, 15), Green);
    EXPECT_EQ(g.At(1, 1), Green);
    EXPECT_EQ(g.At(7, 7), Green) << "light pixels vanish";
}

TEST_F(ImageListTest, ChangeLinksHearChangesAndRemoval)
{
    // Held by pointer so that the list can be freed while the links a and b are still alive.
    auto list = std::make_unique<TImageList>(nullptr);
    TChangeLink a, b;
    int aCount = 0, bCount = 0;
    a.OnChange = [&] { ++aCount; };
    b.OnChange = [&] {
        ++bCount;
        list->UnRegisterChanges(&a); // a handler may drop another link
    };
    // b is registered before a so that its handler runs first and drops a before a's turn comes.
    // In the other order a would already have been told.
    list->RegisterChanges(&b);
    list->RegisterChanges(&a);
    list->AddPixels(16, 16, std::vector<std::uint32_t>(256), clNone);
    EXPECT_EQ(bCount, 1);
    EXPECT_EQ(aCount, 0) << "a link dropped during the walk is not told";
    EXPECT_EQ(a.Images(), nullptr);
    {
        // c goes out of scope while still registered. If it stayed in the list, the Clear below
        // would walk into a dead object.
        TChangeLink c;
        list->RegisterChanges(&c);
    } // a freed link unsubscribes itself
    // b's handler runs again here and unregisters a a second time, so dropping a link that is no
    // longer registered has to be harmless.
    list->Clear();
    EXPECT_EQ(bCount, 2);
    list.reset();
    EXPECT_EQ(b.Images(), nullptr) << "freeing the list clears its links";
}

TEST(PopupMenu, SeamSeesTheMenuAndPointAndClicksTheAnswer)
{
    RecordingPresenter rec;
    // The presenter is shared state and rec is a local, so the previous one is put back at the end
    // of the test, before rec is destroyed.
    IMenuPresenter *previous = SetMenuPresenter(&rec);
    TComponent owner(nullptr);
    auto *menu = new TPopupMenu(&owner);
    int popups = 0;
    std::vector<std::intptr_t> clicked;
    menu->OnPopup = [&](TObject *) { ++popups; };
    // Records the tag of the clicked item, so one handler serves both items and the test can tell
    // 0 from 9.
    auto onClick = [&](TObject *s) { clicked.push_back(static_cast<TMenuItem *>(s)->Tag()); };
    TMenuItem *full = menu->Items()->Add("&Full Edit...", onClick, 0);
    menu->Items()->Add("-");
    TMenuItem *notes = menu->Items()->Add("N&otes...", onClick, 9);
    EXPECT_EQ(menu->Items()->Count(), 3);

    // No answer is set yet, which stands for a menu closed without a choice: OnPopup runs and no
    // item is clicked.
    menu->Popup(120, 340);
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(rec.calls[0].first, menu);
    EXPECT_EQ(rec.calls[0].second, (TPoint{120, 340}));
    EXPECT_EQ(popups, 1);
    EXPECT_TRUE(clicked.empty());

    // The presenter now reports this item as the choice, and Popup itself turns that into the
    // item's click.
    rec.answer = notes;
    menu->Popup(0, 0);
    EXPECT_EQ(clicked, std::vector<std::intptr_t>{9});
    notes->SetEnabled(false);
    menu->Popup(0, 0);
    EXPECT_EQ(clicked.size(), 1u) << "a disabled item does not click";

    // Freeing an item takes it out of the menu.
    delete full;
    EXPECT_EQ(menu->Items()->Count(), 2);
    SetMenuPresenter(previous);
    EXPECT_GT(MenuTextWidth("&Full Edit..."), MenuTextWidth("Full"));
}

TEST(PopupMenu, PopupComponentClearedWhenFreed)
{
    TComponent owner(nullptr);
    auto *menu = new TPopupMenu(&owner);
    auto *button = new TComponent(nullptr);
    // The menu refers to the component without owning it. The button has no owner either, so the
    // test deletes it and the menu must then forget the pointer.
    menu->SetPopupComponent(button);
    EXPECT_EQ(menu->PopupComponent(), button);
    delete button;
    EXPECT_EQ(menu->PopupComponent(), nullptr);
}

namespace {

// A client that shows Caption, Checked and ImageIndex, linked only while its
// values equal the action's.
struct FakeClient : TActionLink {
    std::string caption;
    bool checked = false;
    bool enabled = true;
    int image = -1;
    bool IsCheckedLinked() const override
    {
        // The base test comes first, so the action is looked at only when the base considers the
        // link live. The cast relies on the action being a TCustomAction, as the TAction used here
        // is.
        return TActionLink::IsCheckedLinked() && static_cast<TCustomAction *>(Action())->Checked() == checked;
    }
    void SetCaption(const std::string &v) override { caption = v; }
    // Counts calls as well as keeping the value, since a client that already holds the new value
    // looks the same whether or not it was told.
    int checkedCalls = 0;
    void SetChecked(bool v) override
    {
        checked = v;
        ++checkedCalls;
    }
    void SetEnabled(bool v) override { enabled = v; }
    void SetImageIndex(int v) override { image = v; }
};

} // namespace

TEST(Action, LinksFollowTheActionAndExecute)
{
    TComponent owner(nullptr);
    auto *action = new TAction(&owner);
    FakeClient a, b;
    a.SetAction(action);
    b.SetAction(action);
    EXPECT_EQ(action->ClientCount(), 2);

    action->SetCaption("&Start");
    action->SetImageIndex(13);
    action->SetEnabled(false);
    EXPECT_EQ(a.caption, "&Start");
    EXPECT_EQ(b.image, 13);
    EXPECT_FALSE(a.enabled);

    int runs = 0;
    action->OnExecute = [&](TObject *) { ++runs; };
    // Execute reports whether the action ran, so a disabled action gives false and runs stays 0.
    EXPECT_FALSE(a.Execute()) << "a disabled action does nothing";
    action->SetEnabled(true);
    EXPECT_TRUE(a.Execute());
    EXPECT_EQ(runs, 1);

    // Checked reaches a client only while the client agreed with the action.
    b.checked = true; // b went its own way
    // Each link has to be asked before the action stores its new value. At that moment a and the
    // action are both false, so a is told, while b is true and is skipped. Asked afterwards, a
    // would seem out of step and miss the change.
    action->SetChecked(true);
    EXPECT_TRUE(a.checked);
    EXPECT_EQ(a.checkedCalls, 1);
    EXPECT_EQ(b.checkedCalls, 0) << "b was not in step when the action changed";
    // Both clients and the action are true by now, although b got there by itself, so this change
    // reaches both.
    action->SetChecked(false);
    EXPECT_FALSE(a.checked);
    EXPECT_FALSE(b.checked) << "in step again, b follows";

    delete action;
    EXPECT_EQ(a.Action(), nullptr) << "freeing the action clears the links";
    EXPECT_FALSE(a.Execute());
}

namespace {

// A plain control that also shows a checked state, as a check box would.
struct CheckedControl : TGraphicControl {
    using TGraphicControl::TGraphicControl;
    bool checked = false;
    // Returns a value even when unchecked, so false counts as a state to compare and not as having
    // no checked state at all.
    std::optional<bool> CheckedForAction() const override { return checked; }
    void SetCheckedFromAction(bool v) override { checked = v; }
};

} // namespace

TEST(Action, EveryControlFollowsItsActionThroughOneLink)
{
    TComponent owner(nullptr);
    auto *action = new TAction(&owner);
    action->SetCaption("Go");
    action->SetHint("Goes");
    action->SetChecked(true);
    CheckedControl plain(nullptr), loading(nullptr);
    plain.SetAction(action);
    EXPECT_EQ(plain.Caption(), "Go");
    EXPECT_EQ(plain.Hint(), "Goes");
    EXPECT_TRUE(plain.checked);

    // Linked while its layout loads, a control keeps what it already set.
    loading.SetCaption("Own");
    // The caption is set before the link is made, and the action is assigned between BeginLoading
    // and EndLoading. That is what makes the link fill in only what is still at its default: the
    // hint is empty and checked is false, so both come from the action.
    loading.BeginLoading();
    loading.SetAction(action);
    loading.EndLoading();
    EXPECT_EQ(loading.Caption(), "Own");
    EXPECT_EQ(loading.Hint(), "Goes") << "an empty hint takes the action's";
    EXPECT_TRUE(loading.checked);

    // A property the control changed on its own no longer follows.
    plain.SetHint("Mine");
    action->SetHint("Goes on");
    action->SetEnabled(false);
    action->SetVisible(false);
    EXPECT_EQ(plain.Hint(), "Mine");
    EXPECT_FALSE(plain.Enabled());
    EXPECT_FALSE(plain.Visible());
    EXPECT_FALSE(loading.Visible());
    // Needed before the clicks, because a disabled action would not run. Visible stays false, and
    // Click works all the same.
    action->SetEnabled(true);

    // Click runs the action only when the control has no handler of its own.
    int runs = 0, clicks = 0;
    action->OnExecute = [&](TObject *) { ++runs; };
    plain.Click();
    EXPECT_EQ(runs, 1);
    plain.OnClick = [&](TObject *) { ++clicks; };
    plain.Click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(clicks, 1);

    // Only the link of the other control remains, so the count drops from 2 to 1.
    plain.SetAction(nullptr);
    EXPECT_EQ(action->ClientCount(), 1);
    action->SetCaption("Gone");
    EXPECT_EQ(plain.Caption(), "Go") << "unlinked";
    delete action;
    EXPECT_EQ(loading.Action(), nullptr);
}

TEST(VersionInfo, OwnProgramAndOtherFiles)
{
    // With no path given, the reader looks at the running test program, so that program has to be
    // built with a version resource holding the strings expected here.
    TFcVersionInfo own(nullptr);
    ASSERT_TRUE(own.HasVersionInfo());
    EXPECT_EQ(own.GetVersionString(0), "Test Company");
    EXPECT_EQ(own.GetVersionString(2), "4.5.6.7");
    EXPECT_EQ(own.GetVersionString(8), "4.5");
    // A string missing from an existing resource reads as empty, unlike a file with no resource,
    // where indexes 0 to 9 give "Value Not Available". Indexes outside 0 to 9 are empty in both
    // cases.
    EXPECT_EQ(own.GetVersionString(5), "") << "LegalTrademarks is missing";
    EXPECT_EQ(own.GetVersionString(9), "") << "Comments is missing";
    EXPECT_EQ(own.GetVersionString(10), "");
    EXPECT_EQ(own.GetVersionString(-1), "");
    EXPECT_EQ(own.Values().size(), 10u);

    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    const std::string plain = std::string(dir) + "corvale-toolbars-plain.txt";
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before the reader opens it.
    std::ofstream(plain) << "no version resource here";
    own.SetFilePath(plain);
    EXPECT_FALSE(own.HasVersionInfo());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(own.GetVersionString(i), "Value Not Available") << i;
    EXPECT_EQ(own.GetVersionString(10), "");
    std::remove(plain.c_str());

    own.SetFilePath(std::string(dir) + "corvale-no-such-file.exe");
    EXPECT_FALSE(own.HasVersionInfo());
    own.SetFilePath("");
    EXPECT_EQ(own.GetVersionString(2), "4.5.6.7") << "empty path reads the program again";
}

TEST(VersionInfo, APathGivenWhileLoadingIsReadWhenLoadingEnds)
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    const std::string plain = std::string(dir) + "corvale-toolbars-loading.txt";
    std::ofstream(plain) << "no version resource here";
    TFcVersionInfo info(nullptr);
    // While loading, SetFilePath only notes the path. The file must therefore still exist at
    // EndLoading, which does the reading.
    info.BeginLoading();
    info.SetFilePath(plain);
    EXPECT_TRUE(info.HasVersionInfo()) << "still the program's, read at construction";
    info.EndLoading();
    EXPECT_FALSE(info.HasVersionInfo());
    std::remove(plain.c_str());
}

namespace {

// A node of a version resource: length, value length, type, key, value,
// children, each part aligned to four bytes.
struct VersionNode {
    std::wstring key;
    std::vector<std::uint8_t> value;
    WORD valueLength = 0;
    WORD type = 0;
    std::vector<VersionNode> children;

    std::vector<std::uint8_t> Bytes() const
    {
        // Room for the three header words, filled in at the end because the length is known only
        // once the value and children are in place.
        std::vector<std::uint8_t> out(6, 0);
        // Aligns relative to the start of this node. That also holds inside a parent, since the
        // parent pads before each child and so starts it on a multiple of four.
        auto pad = [&] {
            while (out.size() % 4)
                out.push_back(0);
        };
        // Characters are stored as 16-bit units, low byte first, and the key ends with a zero
        // unit.
        for (wchar_t c : key) {
            out.push_back(static_cast<std::uint8_t>(c & 0xFF));
            out.push_back(static_cast<std::uint8_t>(c >> 8));
        }
        out.push_back(0);
        out.push_back(0);
        pad();
        out.insert(out.end(), value.begin(), value.end());
        pad();
        for (const VersionNode &child : children) {
            auto b = child.Bytes();
            out.insert(out.end(), b.begin(), b.end());
            pad();
        }
        // The length covers the header, the padding and all children. For CompanyName with
        // "Hidden": 6 + 22 + 2 = 30, padded to 32, plus 14 bytes of value = 46, padded to 48. It
        // is a 16-bit field, so a node must stay below 65536 bytes.
        const WORD length = static_cast<WORD>(out.size());
        std::memcpy(out.data(), &length, 2);
        std::memcpy(out.data() + 2, &valueLength, 2);
        std::memcpy(out.data() + 4, &type, 2);
        return out;
    }
};

VersionNode StringValue(const std::wstring &key, const std::wstring &text)
{
    // A text value (type 1) gives its length in characters including the final zero, not in bytes:
    // "Hidden" counts as 7 although it takes 14 bytes. The root's binary value (type 0) counts
    // bytes.
    VersionNode n{key, {}, static_cast<WORD>(text.size() + 1), 1, {}};
    for (wchar_t c : text) {
        n.value.push_back(static_cast<std::uint8_t>(c & 0xFF));
        n.value.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    n.value.push_back(0);
    n.value.push_back(0);
    return n;
}

// A version resource with strings but no translation table.
std::vector<std::uint8_t> VersionWithoutTranslation()
{
    VS_FIXEDFILEINFO fixed{};
    fixed.dwSignature = 0xFEEF04BD;
    fixed.dwStrucVersion = 0x00010000;
    VersionNode root{L"VS_VERSION_INFO", {}, sizeof fixed, 0, {}};
    root.value.resize(sizeof fixed);
    std::memcpy(root.value.data(), &fixed, sizeof fixed);
    // The strings are really present, so a reader that picked up a string table without a
    // translation entry would return "Hidden" and make the test below fail.
    VersionNode table{
        L"040904e4", {}, 0, 1, {StringValue(L"CompanyName", L"Hidden"), StringValue(L"FileVersion", L"9.9")}};
    root.children.push_back(VersionNode{L"StringFileInfo", {}, 0, 1, {table}});
    return root.Bytes();
}

} // namespace

TEST(VersionInfo, MissingTranslationTableGivesEmptyValues)
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    const std::string copy = std::string(dir) + "corvale-toolbars-notranslation.exe";
    // The resource is changed in a copy, because the file of a running program cannot be
    // rewritten. FALSE lets the copy replace one left by an earlier run.
    ASSERT_TRUE(CopyFileA(ProgramFileName().c_str(), copy.c_str(), FALSE));
    auto data = VersionWithoutTranslation();
    // Only this resource is left in the copy.
    HANDLE update = BeginUpdateResourceA(copy.c_str(), TRUE);
    ASSERT_NE(update, nullptr);
    ASSERT_TRUE(UpdateResourceA(update, reinterpret_cast<LPCSTR>(RT_VERSION), MAKEINTRESOURCEA(1),
                                MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), data.data(),
                                static_cast<DWORD>(data.size())));
    // FALSE commits the change and TRUE would discard it. The file is rewritten only here, so it
    // cannot be read for the new resource any earlier.
    ASSERT_TRUE(EndUpdateResourceA(update, FALSE));

    TVersionInfoData info = ReadFileVersionInfo(copy);
    EXPECT_TRUE(info.HasVersionInfo);
    ASSERT_EQ(info.Values.size(), 10u);
    // The resource itself was found, so the ten values are empty strings and not "Value Not
    // Available".
    for (const std::string &v : info.Values)
        EXPECT_EQ(v, "");
    DeleteFileA(copy.c_str());
}
