// The report list view under Wine with classic colours: items kept through a
// re-created window, custom-drawn row colours, info tips through both forms
// of the notification, sorting by header clicks, multiple selection, the
// sort arrow's pixels in each header mode, the framed non-client border read
// from the window's device context, the context menu shown once per request,
// check-state events and the last column widened after a column drag.
#include "support/win32/ControlFixture.h"
#include "support/win32/Painting.h"

#include "controls/FcListView.h"
#include "framework/Builder.h"
#include "framework/Menu.h"
#include "framework/ThemeServices.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <functional>

using namespace corvale;
using corvale::test::FrameworkTest;

namespace {

// Checks the report list view from three sides: its item objects, what the native window answers
// to list view messages, and the pixels it paints. A test builds its list with MakeList on a form
// made anew in SetUp, calls Show, then acts through the items or through posted input, which takes
// effect once Pump has run. The presenter here stands in for real popup menus and notes every
// request, so that menus can be counted without one opening. Menu presenter, control version,
// wheel setting and colour resolver are shared beyond one test, so a test that changes them puts
// them back.
struct RecordingPresenter : IMenuPresenter {
    // The menu and the screen position of every request, in order. The menus are not owned.
    std::vector<std::pair<TPopupMenu *, TPoint>> calls;
    // Returns at once with no item chosen; a real popup would hold the test in its own message
    // loop.
    TMenuItem *Present(TPopupMenu &menu, TPoint screen) override
    {
        calls.emplace_back(&menu, screen);
        return nullptr;
    }
};

// Packs a point as mouse messages carry it, x in the low word and y in the high one.
LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

class ListViewTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        // The base class goes first here and last in TearDown, so the form lives entirely within
        // the base fixture's set-up.
        FrameworkTest::SetUp();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 420, 300);
    }
    void TearDown() override
    {
        form.reset();
        FrameworkTest::TearDown();
    }
    // A report list of three columns and the given rows (caption, then sub-items).
    TFcListView *MakeList(const std::vector<std::vector<std::string>> &rows, bool fillLast = false)
    {
        // The columns are added in the set-up callback, so they are there before the first row
        // with sub-items. Without fillLast the widths stay at 120, 100 and 100, figures that later
        // tests count on.
        auto *lv = Place<TFcListView>(form.get(), Bounds(10, 10, 380, 200), [&](TFcListView &l) {
            l.SetViewStyle(vsReport);
            l.SetFillLastColumn(fillLast);
            l.SetRowSelect(true);
            l.SetReadOnly(true);
            l.Columns().Add("Name", 120);
            l.Columns().Add("Kind", 100);
            l.Columns().Add("Note", 100);
        });
        for (const auto &row : rows) {
            TListItem *item = lv->Items().Add();
            // A row needs at least its caption, since row[0] is read unchecked. Whatever follows
            // becomes the sub-items, possibly none.
            item->SetCaption(row[0]);
            item->SetSubItems({row.begin() + 1, row.end()});
        }
        return lv;
    }
    void Show()
    {
        form->Show();
        Pump();
    }
    static std::string WindowText(TCustomListView &lv, int item, int sub)
    {
        // Zeroed, so a missing cell reads as an empty string. Texts beyond 63 characters are cut,
        // which is enough for the rows used here.
        char buf[64] = {};
        LVITEMA it{};
        it.iSubItem = sub;
        it.pszText = buf;
        it.cchTextMax = sizeof buf;
        SendMessageA(lv.Handle(), LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it));
        return buf;
    }
    static std::vector<std::string> Captions(TCustomListView &lv)
    {
        std::vector<std::string> out;
        for (int i = 0; i < lv.Items().Count(); ++i) {
            // Compares window and model row by row while collecting, so a sort that reached just
            // one of them fails here even if the returned list looks right.
            EXPECT_EQ(WindowText(lv, i, 0), lv.Items()[i]->Caption()) << "the window shows the model's order";
            out.push_back(lv.Items()[i]->Caption());
        }
        return out;
    }
    // A window with its non-client area, as the screen shows it; a window
    // that is not shown or never painted fails.
    static std::unique_ptr<TBitmap> WindowPixels(HWND wnd) { return corvale::test::ShownWholeWindow(wnd); }
    static COLORREF Pixel(TBitmap &b, int x, int y) { return GetPixel(b.Canvas().Handle(), x, y); }
    static RECT HeaderItemRect(HWND header, int i)
    {
        RECT r{};
        // The rectangle is in the header's own client coordinates, and its right and bottom lie
        // one past the last pixel.
        SendMessageA(header, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        return r;
    }
    // The arrow's pixels in a header item: clBtnShadow in horizontal runs of
    // three or more (text never makes such runs of exactly that colour).
    struct ArrowPixels {
        // Starts inside out, so that the first hit sets all four edges through min and max. A
        // right edge still at -1 means nothing was found.
        TRect Box{INT_MAX, INT_MAX, -1, -1};
        // The longest run in the first and in the last row that has one. Comparing them tells
        // which way the arrow points.
        int TopRun = 0, BottomRun = 0;
        bool Found() const { return Box.Right >= 0; }
    };
    static ArrowPixels FindArrow(TBitmap &b, const RECT &item)
    {
        ArrowPixels a;
        const COLORREF shadow = static_cast<COLORREF>(ColorToRGB(clBtnShadow));
        std::vector<int> runs;
        // Two pixels are left out on every side, because the edges of a header item may be drawn
        // in the shadow colour too.
        for (int y = item.top + 2; y < item.bottom - 2; ++y) {
            int best = 0, run = 0;
            for (int x = item.left + 2; x < item.right - 2; ++x) {
                // Counts the current run and falls back to 0 on another colour. For a run over x =
                // 10 to 14, the third pixel sets the box to 10..13 and the fifth widens it to
                // 10..15, the right edge being exclusive.
                run = Pixel(b, x, y) == shadow ? run + 1 : 0;
                if (run >= 3) {
                    a.Box.Left = std::min(a.Box.Left, x - run + 1);
                    a.Box.Right = std::max(a.Box.Right, x + 1);
                    a.Box.Top = std::min(a.Box.Top, y);
                    a.Box.Bottom = std::max(a.Box.Bottom, y + 1);
                }
                best = std::max(best, run);
            }
            // Rows with shorter runs are skipped, so the one-pixel tip of an arrow does not count
            // as its top or bottom.
            if (best >= 3)
                runs.push_back(best);
        }
        if (!runs.empty()) {
            a.TopRun = runs.front();
            a.BottomRun = runs.back();
        }
        return a;
    }
    static int DarkPixels(TBitmap &b, const RECT &r)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const COLORREF c = Pixel(b, x, y);
                // Dark means below 0x40 in red, green and blue alike, so the pale edges of
                // smoothed letters are not counted.
                n += GetRValue(c) < 0x40 && GetGValue(c) < 0x40 && GetBValue(c) < 0x40;
            }
        return n;
    }

    std::unique_ptr<TForm> form;
};

} // namespace

TEST_F(ListViewTest, ItemsLiveThroughARecreatedWindow)
{
    // Gives the items three different addresses to carry; the values behind them are not used.
    int payload[3] = {};
    TFcListView *lv = MakeList({{"alpha", "a1", "a2"}, {"beta", "b1"}, {"gamma", "g1", "g2"}});
    for (int i = 0; i < 3; ++i)
        lv->Items()[i]->SetData(&payload[i]);
    lv->SetMultiSelect(true);
    Show();
    EXPECT_EQ(WindowText(*lv, 0, 2), "a2");
    // "beta" has one sub-item, so the window has nothing for the third column.
    EXPECT_EQ(WindowText(*lv, 1, 2), "") << "beyond the sub-items";
    lv->Items()[0]->SetSelected(true);
    lv->Items()[2]->SetSelected(true);
    lv->Items()[2]->SetFocused(true);
    lv->Columns()[1]->SetWidth(77);
    // Adds a second sub-item to a row that had one, while the window is showing. The new text must
    // appear in the next window as well.
    lv->Items()[1]->SetSubItem(1, "b2");

    // A creation-time style: the window is made again.
    HWND before = lv->Handle();
    lv->SetHideSelection(false);
    Pump();
    // Without a new handle the checks below would prove nothing about a re-creation.
    EXPECT_NE(lv->Handle(), before);
    EXPECT_EQ(SendMessageA(lv->Handle(), LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(WindowText(*lv, 1, 2), "b2");
    EXPECT_EQ(lv->SelCount(), 2);
    // Selected gives the first selected item, and NextSelected goes on from there until it returns
    // null.
    EXPECT_EQ(lv->Selected(), lv->Items()[0]);
    EXPECT_EQ(lv->NextSelected(lv->Items()[0]), lv->Items()[2]);
    EXPECT_EQ(lv->NextSelected(lv->Items()[2]), nullptr);
    EXPECT_EQ(lv->ItemFocused(), lv->Items()[2]);
    // The width was changed on the old window after it was shown, so it has to be taken over from
    // there.
    EXPECT_EQ(lv->Columns()[1]->Width(), 77);
    EXPECT_EQ(lv->Items()[2]->Data(), &payload[2]);
}

TEST_F(ListViewTest, SelectionDeletionAndUpdates)
{
    TFcListView *lv = MakeList({{"one"}, {"two"}, {"three"}, {"four"}});
    lv->SetMultiSelect(true);
    std::vector<std::string> selected, deleted;
    lv->OnSelectItem = [&](TObject *, TListItem *item, bool on) {
        // A plus for an item selected and a minus for one deselected, followed by its caption. The
        // caption can still be read in both handlers.
        selected.push_back((on ? "+" : "-") + item->Caption());
    };
    lv->OnDeletion = [&](TObject *, TListItem *item) { deleted.push_back(item->Caption()); };
    Show();
    lv->Items()[1]->SetSelected(true);
    lv->Items()[3]->SetSelected(true);
    EXPECT_EQ(selected, (std::vector<std::string>{"+two", "+four"}));
    EXPECT_EQ(lv->SelCount(), 2);
    // Choosing one item this way drops the earlier selection even with multiple selection on: the
    // count goes from 2 to 1.
    lv->SetSelected(lv->Items()[0]);
    EXPECT_EQ(lv->SelCount(), 1);
    EXPECT_EQ(lv->Selected(), lv->Items()[0]);

    lv->Items().Delete(1);
    EXPECT_EQ(deleted, (std::vector<std::string>{"two"}));
    EXPECT_EQ(lv->Items()[1]->Caption(), "three");
    // Items behind the deleted one move up, so "three" goes from index 2 to index 1.
    EXPECT_EQ(lv->Items()[1]->Index(), 1);
    EXPECT_EQ(WindowText(*lv, 1, 0), "three");

    lv->BeginUpdate();
    for (int i = 0; i < 500; ++i)
        lv->Items().Add()->SetCaption("row " + std::to_string(i));
    lv->EndUpdate();
    // Three rows were left after the deletion, and 500 more make 503. The last one, "row 499",
    // therefore sits at index 502.
    EXPECT_EQ(SendMessageA(lv->Handle(), LVM_GETITEMCOUNT, 0, 0), 503);
    EXPECT_EQ(WindowText(*lv, 502, 0), "row 499");
    deleted.clear();
    lv->Items().Clear();
    // One event per item, beginning with the first row.
    EXPECT_EQ(deleted.size(), 503u);
    EXPECT_EQ(deleted.front(), "one");
    EXPECT_EQ(SendMessageA(lv->Handle(), LVM_GETITEMCOUNT, 0, 0), 0);

    // With no deletion handler the rows go all at once: the window and the
    // items agree afterwards, and no selection event comes of it.
    lv->OnDeletion = {};
    for (const char *caption : {"a", "b", "c"})
        lv->Items().Add()->SetCaption(caption);
    lv->Items()[2]->SetSelected(true);
    // Emptied after the selection above, so whatever it holds later came from Clear.
    selected.clear();
    lv->Items().Clear();
    EXPECT_EQ(lv->Items().Count(), 0);
    EXPECT_EQ(SendMessageA(lv->Handle(), LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(lv->SelCount(), 0);
    EXPECT_TRUE(selected.empty());
    // Shows that the emptied list takes new rows and numbers them from 0 again.
    lv->Items().Add()->SetCaption("again");
    EXPECT_EQ(lv->Items()[0]->Index(), 0);
    EXPECT_EQ(WindowText(*lv, 0, 0), "again");
}

TEST_F(ListViewTest, CustomDrawColoursEachRow)
{
    TFcListView *lv = MakeList({{"Red row text", "more"}, {"Blue row text", "more"}, {"Plain row text"}});
    std::vector<std::string> drawn;
    // The handler changes the canvas font and leaves the flag as it came, so the ordinary drawing
    // goes on with the new colours.
    lv->OnCustomDrawItem = [&](TObject *, TListItem *item, TCustomDrawState, bool &) {
        drawn.push_back(item->Caption());
        TCanvas &c = static_cast<TCustomListView *>(lv)->Canvas();
        if (item->Index() == 0)
            c.Font().SetColor(clRed);
        if (item->Index() == 1) {
            c.Font().SetColor(clBlue);
            c.Font().SetStyle({fsBold});
        }
    };
    Show();
    auto bmp = Snapshot(*lv);
    auto count = [&](int row, auto pred) {
        // These bounds span the whole row, so the sub-items' text is counted along with the
        // caption.
        const TRect r = lv->Items()[row]->DisplayRect(LVIR_BOUNDS);
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                n += pred(Pixel(*bmp, x, y));
        return n;
    };
    // Wide limits instead of exact colours, since smoothed letters blend into the background.
    auto red = [](COLORREF c) { return GetRValue(c) > 0xC0 && GetGValue(c) < 0x60 && GetBValue(c) < 0x60; };
    auto blue = [](COLORREF c) { return GetBValue(c) > 0xC0 && GetRValue(c) < 0x60 && GetGValue(c) < 0x60; };
    EXPECT_GT(count(0, red), 10) << "row 0 in red, sub-items too";
    EXPECT_EQ(count(0, blue), 0);
    EXPECT_GT(count(1, blue), 10) << "row 1 in blue";
    // The handler sets nothing for row 2, so red or blue here would mean that an earlier row's
    // font had leaked into it.
    EXPECT_EQ(count(2, red) + count(2, blue), 0) << "row 2 in the list's own colour";
    // At least three and not exactly three, because a row may be painted more than once.
    EXPECT_GE(drawn.size(), 3u);
}

TEST_F(ListViewTest, InfoTipInBothNotificationForms)
{
    TFcListView *lv = MakeList({{"first"}, {"second"}});
    TListItem *asked = nullptr;
    lv->OnInfoTip = [&](TObject *, TListItem *item, std::string &tip) {
        asked = item;
        tip = "Event: " + item->Caption() + "\r\nDate: today";
    };
    Show();
    // Filled beforehand, to show that the handler's tip replaces the text already in the buffer.
    char buf[80] = "cut";
    NMLVGETINFOTIPA a{};
    a.hdr = {lv->Handle(), static_cast<UINT_PTR>(GetDlgCtrlID(lv->Handle())), LVN_GETINFOTIPA};
    a.pszText = buf;
    a.cchTextMax = sizeof buf;
    a.iItem = 1;
    // The notification goes to the form, as a control notifies its parent, and must find its way
    // back to the list.
    SendMessageA(form->Handle(), WM_NOTIFY, a.hdr.idFrom, reinterpret_cast<LPARAM>(&a));
    EXPECT_EQ(asked, lv->Items()[1]);
    EXPECT_STREQ(buf, "Event: second\r\nDate: today");

    wchar_t wbuf[12] = L"";
    NMLVGETINFOTIPW w{};
    w.hdr = {lv->Handle(), a.hdr.idFrom, LVN_GETINFOTIPW};
    w.pszText = wbuf;
    // Counted in characters: eleven for "Event: firs" and one for the terminator.
    w.cchTextMax = 12;
    w.iItem = 0;
    SendMessageA(form->Handle(), WM_NOTIFY, w.hdr.idFrom, reinterpret_cast<LPARAM>(&w));
    EXPECT_EQ(asked, lv->Items()[0]);
    EXPECT_EQ(std::wstring(wbuf), L"Event: firs") << "cut to the buffer, terminated";
}

TEST_F(ListViewTest, HeaderClicksSortAscendingThenDescendingWithEmptyCellsLast)
{
    // Column 1 holds x, an empty cell, Y and w. The capital Y tells the comparisons apart: it
    // comes after x when case is ignored, but would lead if the bytes were compared.
    TFcListView *lv = MakeList({{"b", "x"}, {"c", ""}, {"a", "Y"}, {"d", "w"}});
    lv->SetAlphaSortAll(true);
    std::vector<int> clicked;
    lv->OnColumnClick = [&](TObject *, TListColumn *column) { clicked.push_back(column->Index()); };
    Show();
    HWND header = lv->HeaderHandle();
    ASSERT_TRUE(header);
    auto click = [&](int column) {
        const RECT r = HeaderItemRect(header, column);
        // The middle of the item keeps clear of the dividers, where a press would start a resize.
        const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        PostMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
        PostMessageA(header, WM_LBUTTONUP, 0, At(x, y));
        Pump();
    };
    click(1);
    // Ascending by w, x, Y, with the empty cell of "c" at the end.
    EXPECT_EQ(Captions(*lv), (std::vector<std::string>{"d", "b", "a", "c"}));
    EXPECT_EQ(lv->HeaderSortColumn(), 1);
    EXPECT_FALSE(lv->HeaderSortDirection());
    click(1);
    // The second click reverses the whole order, so the empty cell now comes first.
    EXPECT_EQ(Captions(*lv), (std::vector<std::string>{"c", "a", "b", "d"}));
    EXPECT_TRUE(lv->HeaderSortDirection());
    click(1);
    EXPECT_EQ(Captions(*lv), (std::vector<std::string>{"d", "b", "a", "c"}));
    click(0);
    // A click on another column sorts ascending and does not flip the direction of the previous
    // one.
    EXPECT_EQ(Captions(*lv), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(clicked, (std::vector<int>{1, 1, 1, 0}));

    // A comparison of the program's own, as the account list sorts.
    lv->CustomSort([](TListItem *a, TListItem *b) { return b->Caption().compare(a->Caption()); });
    // The comparison has its operands swapped, which turns the ascending order into a descending
    // one.
    EXPECT_EQ(Captions(*lv), (std::vector<std::string>{"d", "c", "b", "a"}));
}

TEST_F(ListViewTest, SortArrowPixelsInEachHeaderMode)
{
    TFcListView *lv = MakeList({{"row"}});
    Show();
    HWND header = lv->HeaderHandle();
    ASSERT_TRUE(header);
    // Measured once for the whole test, as the display modes do not change the column widths.
    const RECT item0 = HeaderItemRect(header, 0);
    const RECT item1 = HeaderItemRect(header, 1);
    struct Case {
        TFcLVHeaderSortDisplayMode mode;
        const char *name;
    };
    const Case cases[] = {{hsdmLeftAlign, "left"}, {hsdmRightOfText, "right of text"}, {hsdmRightAlign, "right"}};
    lv->SetHeaderSortColumn(0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        lv->SetHeaderSortDisplayMode(c.mode);
        lv->SetHeaderSortDirection(false);
        Pump();
        // Taken anew after every change; the picture does not follow the window.
        auto px = WindowPixels(header);
        const ArrowPixels up = FindArrow(*px, item0);
        ASSERT_TRUE(up.Found());
        // An arrow pointing up widens downwards, so its first counted row is shorter than its
        // last.
        EXPECT_LT(up.TopRun, up.BottomRun) << "ascending: apex up";
        EXPECT_FALSE(FindArrow(*px, item1).Found()) << "only the sort column";
        RECT caption = item0;
        caption.top += 2;
        caption.bottom -= 2;
        EXPECT_GT(DarkPixels(*px, caption), 5) << "the caption is drawn";
        switch (c.mode) {
        case hsdmLeftAlign:
            EXPECT_LE(up.Box.Left, item0.left + 8);
            break;
        case hsdmRightOfText:
            EXPECT_GT(up.Box.Left, item0.left + 20) << "after the caption";
            // Together with the line above, this keeps the arrow between 20 and 90 in a column 120
            // wide, away from both edges, so neither of the other two modes would pass.
            EXPECT_LT(up.Box.Right, item0.right - 30);
            break;
        default:
            // Within 16 pixels of the right edge, that is from 104 on in a column of 120.
            EXPECT_GE(up.Box.Right, item0.right - 16);
            break;
        }
        lv->SetHeaderSortDirection(true);
        Pump();
        px = WindowPixels(header);
        const ArrowPixels down = FindArrow(*px, item0);
        ASSERT_TRUE(down.Found());
        EXPECT_GT(down.TopRun, down.BottomRun) << "descending: apex down";
    }
    lv->SetHeaderSortColumn(-1);
    Pump();
    auto px = WindowPixels(header);
    EXPECT_FALSE(FindArrow(*px, item0).Found()) << "no sort column, no arrow";
    lv->SetHeaderSortColumn(0);
    lv->SetHeaderSortDisplayMode(hsdmNone);
    Pump();
    HDITEMA hd{};
    hd.mask = HDI_FORMAT;
    SendMessageA(header, HDM_GETITEMA, 0, reinterpret_cast<LPARAM>(&hd));
    // The owner-draw bit must be gone and the string bit set, so the test looks at both bits and
    // ignores the alignment.
    EXPECT_EQ(hd.fmt & (HDF_OWNERDRAW | HDF_STRING), HDF_STRING) << "the system draws a plain header";
    px = WindowPixels(header);
    EXPECT_FALSE(FindArrow(*px, item0).Found());
}

TEST_F(ListViewTest, AClassicHeaderItemIsButtonFaceToItsEdges)
{
    // Without visual styles an owner-drawn item is filled whole, over the
    // edges the header drew around it.
    TFcListView *lv = MakeList({{"row"}});
    // A display mode other than none makes the header items owner-drawn, which this test needs.
    lv->SetHeaderSortDisplayMode(hsdmRightAlign);
    Show();
    // The expected colours hold for classic drawing, so the test stops here if themes are on.
    ASSERT_FALSE(ThemeServices().ThemesEnabled());
    HWND header = lv->HeaderHandle();
    ASSERT_TRUE(header);
    auto px = WindowPixels(header);
    const COLORREF face = static_cast<COLORREF>(ColorToRGB(clBtnFace));
    for (int i = 0; i < lv->Columns().Count(); ++i) {
        const RECT r = HeaderItemRect(header, i);
        const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        const struct {
            const char *side;
            // One point in the middle of each edge. Right and bottom are exclusive, hence the
            // minus one.
            int x, y;
        } edges[] = {
            {"left", r.left, y}, {"top", x, r.top}, {"right", r.right - 1, y}, {"bottom", x, r.bottom - 1}};
        for (const auto &e : edges)
            EXPECT_EQ(Pixel(*px, e.x, e.y), face) << "column " << i << ", " << e.side << " edge";
    }
}

TEST_F(ListViewTest, OldCommonControlsKeepThePlainHeader)
{
    SetListViewComCtlVersion(0x00040000u);
    // Has no parent and is not shown: the mode is refused as soon as it is set, before there is a
    // header.
    TFcListView lv(nullptr);
    lv.SetHeaderSortDisplayMode(hsdmRightAlign);
    EXPECT_EQ(lv.HeaderSortDisplayMode(), hsdmNone);
    // Takes the override away. The same list then accepts the mode, so the version is looked up on
    // setting it and not once at construction.
    SetListViewComCtlVersion(std::nullopt);
    lv.SetHeaderSortDisplayMode(hsdmRightAlign);
    EXPECT_EQ(lv.HeaderSortDisplayMode(), hsdmRightAlign);
}

TEST_F(ListViewTest, FramePaintedOnItsSidesOnly)
{
    TFcListView *lv = MakeList({{"row"}});
    lv->SetFrameVisible(true);
    lv->SetFramingPreference(fpCustomFraming);
    lv->SetFrameSides(TSides{sdTop});
    lv->SetColor(clInfoBk);
    Show();
    // The frame lies outside the client area, so the picture has to be of the whole window.
    auto px = WindowPixels(lv->Handle());
    const int w = lv->Width(), h = lv->Height();
    EXPECT_EQ(Pixel(*px, w / 2, 0), static_cast<COLORREF>(ColorToRGB(clBtnShadow))) << "top side";
    // A side without a frame line keeps its ring, filled with the list's own colour.
    EXPECT_EQ(Pixel(*px, 0, h / 2), static_cast<COLORREF>(ColorToRGB(clInfoBk))) << "left: the ring in Color";
    EXPECT_EQ(Pixel(*px, w / 2, h - 1), static_cast<COLORREF>(ColorToRGB(clInfoBk))) << "bottom";
    EXPECT_EQ(SendMessageA(lv->Handle(), LVM_GETBKCOLOR, 0, 0), ColorToRGB(clInfoBk));
}

TEST_F(ListViewTest, OneContextMenuPerRightClickAndPerKey)
{
    RecordingPresenter rec;
    // The presenter is a local object, so the previous one has to be back before this test
    // returns.
    IMenuPresenter *previous = SetMenuPresenter(&rec);
    TFcListView *lv = MakeList({{"one"}, {"two"}, {"three"}});
    auto *menu = new TPopupMenu(form.get());
    menu->Items()->Add("&Edit");
    lv->SetPopupMenu(menu);
    int itemEvents = 0;
    // Counts the requests made for an item and leaves the position and the menu as they were
    // given.
    lv->OnItemContextMenu = [&](TObject *, TListItem *, TPoint &, TPopupMenu *&) { ++itemEvents; };
    Show();
    lv->SetFocus();
    Pump();

    // Nothing focused: the Apps key shows the menu at the top-left corner.
    PostMessageA(lv->Handle(), WM_KEYDOWN, VK_APPS, 1);
    // The two top bits of a key-up message say that the key was down and is now being released.
    PostMessageA(lv->Handle(), WM_KEYUP, VK_APPS, 0xC0000001);
    Pump();
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(rec.calls[0].second, lv->ClientToScreen({0, 0}));
    // With no item focused, the menu comes up without the item event.
    EXPECT_EQ(itemEvents, 0);

    // A right click on an item.
    const TRect r1 = lv->Items()[1]->DisplayRect(LVIR_LABEL);
    const int x = r1.Left + 5, y = (r1.Top + r1.Bottom) / 2;
    const TPoint screen = lv->ClientToScreen({x, y});
    // Brings the real pointer to the clicked spot, so that code asking for the cursor position
    // gets the same answer as the message gives.
    SetCursorPos(screen.X, screen.Y);
    PostMessageA(lv->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, At(x, y));
    PostMessageA(lv->Handle(), WM_RBUTTONUP, 0, At(x, y));
    Pump();
    // A right click can reach the list both as a click notification and as a context-menu message,
    // and the two must end in a single menu.
    EXPECT_EQ(rec.calls.size(), 2u) << "one menu for the right click";
    EXPECT_EQ(itemEvents, 1);

    // The Apps key with a focused, selected item: at its icon's centre.
    lv->SetSelected(lv->Items()[2]);
    lv->Items()[2]->SetFocused(true);
    PostMessageA(lv->Handle(), WM_KEYDOWN, VK_APPS, 1);
    PostMessageA(lv->Handle(), WM_KEYUP, VK_APPS, 0xC0000001);
    Pump();
    ASSERT_EQ(rec.calls.size(), 3u) << "one menu for the key";
    const TRect icon = lv->Items()[2]->DisplayRect(LVIR_ICON);
    // The position is in screen coordinates, while the icon's rectangle is in those of the list's
    // client area.
    EXPECT_EQ(rec.calls[2].second, lv->ClientToScreen({(icon.Left + icon.Right) / 2, (icon.Top + icon.Bottom) / 2}));
    EXPECT_EQ(itemEvents, 2);

    // A second right click is not swallowed by the first one's flag.
    PostMessageA(lv->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, At(x, y));
    PostMessageA(lv->Handle(), WM_RBUTTONUP, 0, At(x, y));
    Pump();
    EXPECT_EQ(rec.calls.size(), 4u);

    // A context-menu request of the system's after another key, with an item
    // selected and focused.
    PostMessageA(lv->Handle(), WM_KEYDOWN, VK_END, 1);
    Pump();
    // A position of -1 is how the system marks a request from the keyboard, so the list has to
    // work out a place itself.
    SendMessageA(lv->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(lv->Handle()), -1);
    EXPECT_EQ(rec.calls.size(), 5u);
    SetMenuPresenter(previous);
}

TEST_F(ListViewTest, CheckStateEventsAndRefusal)
{
    TFcListView *lv = MakeList({{"one"}, {"two"}});
    lv->SetCheckboxes(true);
    std::vector<std::string> log;
    lv->OnCheckStateChanging = [&](TObject *, TListItem *item, bool toBeChecked, bool &allow) {
        log.push_back("changing " + item->Caption() + (toBeChecked ? " on" : " off"));
        // Refuses item 1 and lets the other through.
        allow = item->Index() != 1;
    };
    lv->OnCheckStateChange = [&](TObject *, TListItem *item) { log.push_back("changed " + item->Caption()); };
    Show();
    // Drops whatever creating the window and its check boxes may have logged.
    log.clear();
    lv->Items()[0]->SetChecked(true);
    lv->Items()[1]->SetChecked(true);
    EXPECT_TRUE(lv->Items()[0]->Checked());
    EXPECT_FALSE(lv->Items()[1]->Checked()) << "refused";
    // The refused item leaves its "changing" entry and no "changed" one, since the second event
    // follows a change that took place.
    EXPECT_EQ(log, (std::vector<std::string>{"changing one on", "changed one", "changing two on"}));
    // Selecting a checked item is no check change.
    log.clear();
    lv->Items()[0]->SetSelected(true);
    EXPECT_TRUE(log.empty());
}

TEST_F(ListViewTest, DraggingAColumnWidensTheLastOne)
{
    TFcListView *lv = MakeList({{"one", "a", "b"}}, true);
    Show();
    // Adds up the column widths, to compare with the client width.
    auto sum = [&] {
        int s = 0;
        for (int i = 0; i < lv->Columns().Count(); ++i)
            s += lv->Columns()[i]->Width();
        return s;
    };
    // The widths asked for come to 320 in a list 380 wide, so the last column has to grow from the
    // start.
    EXPECT_EQ(sum(), lv->ClientWidth()) << "filled at once";
    HWND header = lv->HeaderHandle();
    const RECT r = HeaderItemRect(header, 0);
    const int y = (r.top + r.bottom) / 2;
    // The last pixel of the item takes hold of its divider. The move to 41 pixels from the edge
    // drags it 40 to the left, and 120 becomes 80.
    PostMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, At(r.right - 1, y));
    PostMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, At(r.right - 41, y));
    PostMessageA(header, WM_LBUTTONUP, 0, At(r.right - 41, y));
    Pump();
    EXPECT_EQ(lv->Columns()[0]->Width(), 80);
    EXPECT_EQ(sum(), lv->ClientWidth()) << "the last column took the room";

    // The list gets narrower this time, so the last column has to give room back.
    lv->SetBounds(10, 10, 300, 200);
    Pump();
    EXPECT_EQ(sum(), lv->ClientWidth()) << "and follows the size";
}

TEST_F(ListViewTest, SelectionShowsWithoutFocusWhenKept)
{
    TFcListView *lv = MakeList({{"one", "a"}, {"two", "b"}});
    lv->SetHideSelection(false);
    lv->SetMultiSelect(true);
    // Built only to take the focus away. It starts out on top of the first list and is moved below
    // it.
    auto *other = MakeList({{"x"}});
    other->SetBounds(10, 220, 100, 60);
    Show();
    other->SetFocus();
    Pump();
    lv->Items()[1]->SetSelected(true);
    // The system's colour of a kept selection (the common controls read it themselves).
    const COLORREF kept = GetSysColor(COLOR_3DFACE);
    auto check = [&](const char *what) {
        SCOPED_TRACE(what);
        auto bmp = Snapshot(*lv);
        const TRect r = lv->Items()[1]->DisplayRect(LVIR_BOUNDS);
        // Three pixels from the right end of the row there is no text, so the background shows.
        EXPECT_EQ(Pixel(*bmp, r.Right - 3, (r.Top + r.Bottom) / 2), kept) << "the selected row";
        const TRect r0 = lv->Items()[0]->DisplayRect(LVIR_BOUNDS);
        EXPECT_EQ(Pixel(*bmp, r0.Right - 3, (r0.Top + r0.Bottom) / 2), static_cast<COLORREF>(ColorToRGB(clWindow)));
    };
    check("plain");
    // Sets just the text colour. Drawing a row in colours of its own must not paint over the
    // selected background.
    lv->OnCustomDrawItem = [&](TObject *, TListItem *, TCustomDrawState, bool &) {
        static_cast<TCustomListView *>(lv)->Canvas().Font().SetColor(clRed);
    };
    lv->Invalidate();
    check("custom drawn: the row's colours do not hide the selection");
}

TEST_F(ListViewTest, WheelScrollsByLinesOrByAPage)
{
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 200; ++i)
        rows.push_back({"row " + std::to_string(i)});
    TFcListView *lv = MakeList(rows);
    bool wheelDown = false;
    lv->OnMouseWheelDown = [&](TObject *, TShiftState, TPoint, bool &) { wheelDown = true; };
    Show();
    // Keeps the user's setting for the end of the test; 3 stands if the system gives no answer.
    UINT saved = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &saved, 0);
    auto wheel = [&](int notches) {
        // A negative delta scrolls down, so positive notches move towards the end. The lambda
        // returns the index of the top row afterwards.
        SendMessageA(lv->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA * notches), At(50, 50));
        Pump();
        return static_cast<int>(SendMessageA(lv->Handle(), LVM_GETTOPINDEX, 0, 0));
    };
    SystemParametersInfoA(SPI_SETWHEELSCROLLLINES, 3, nullptr, 0);
    const int afterLines = wheel(1);
    EXPECT_GT(afterLines, 0);
    // Three lines of 16 pixels are 48, and 48 / 12 gives at most four rows.
    EXPECT_LE(afterLines, 4) << "three lines of 16 pixels, in rows of at least 12";
    EXPECT_EQ(wheel(-1), 0) << "and back";
    EXPECT_FALSE(wheelDown) << "the list scrolls itself";

    // "A page per notch": one page, not an overflowed product.
    SystemParametersInfoA(SPI_SETWHEELSCROLLLINES, WHEEL_PAGESCROLL, nullptr, 0);
    const int perPage = static_cast<int>(SendMessageA(lv->Handle(), LVM_GETCOUNTPERPAGE, 0, 0));
    const int afterPage = wheel(1);
    // Put back before the results are checked, as the setting belongs to the whole session.
    SystemParametersInfoA(SPI_SETWHEELSCROLLLINES, saved, nullptr, 0);
    // One row of play either way, for a row that is partly visible at the bottom.
    EXPECT_GE(afterPage, perPage - 1);
    EXPECT_LE(afterPage, perPage + 1);
}

TEST_F(ListViewTest, HandlersMayFreeTheList)
{
    struct Case {
        const char *name;
        // Attaches a handler that calls the given function, which deletes the list while the
        // list's own code is still running. The control must not touch itself once such a handler
        // returns.
        std::function<void(TFcListView *&, std::function<void()>)> bind;
        std::function<void(TFcListView *)> act;
    };
    auto clickHeader = [](TFcListView *lv) {
        HWND header = lv->HeaderHandle();
        const RECT r = HeaderItemRect(header, 0);
        PostMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, At(r.left + 5, r.top + 3));
        PostMessageA(header, WM_LBUTTONUP, 0, At(r.left + 5, r.top + 3));
    };
    const Case cases[] = {
        {"column click",
         [](TFcListView *&lv, std::function<void()> free) {
             lv->OnColumnClick = [free](TObject *, TListColumn *) { free(); };
         },
         clickHeader},
        {"column click with alphabetic sorting",
         [](TFcListView *&lv, std::function<void()> free) {
             // With sorting on, the click also has a sort to do besides calling the handler.
             lv->SetAlphaSortAll(true);
             lv->OnColumnClick = [free](TObject *, TListColumn *) { free(); };
         },
         clickHeader},
        {"selection",
         [](TFcListView *&lv, std::function<void()> free) {
             lv->OnSelectItem = [free](TObject *, TListItem *, bool) { free(); };
         },
         [](TFcListView *lv) { lv->Items()[1]->SetSelected(true); }},
        {"deletion",
         [](TFcListView *&lv, std::function<void()> free) {
             lv->OnDeletion = [free](TObject *, TListItem *) { free(); };
         },
         [](TFcListView *lv) { lv->Items().Clear(); }},
        {"item context menu",
         [](TFcListView *&lv, std::function<void()> free) {
             lv->OnItemContextMenu = [free](TObject *, TListItem *, TPoint &, TPopupMenu *&) { free(); };
         },
         [](TFcListView *lv) {
             lv->SetSelected(lv->Items()[0]);
             lv->Items()[0]->SetFocused(true);
             // Posted and not sent, so the key is handled in Pump, after act has returned.
             PostMessageA(lv->Handle(), WM_KEYDOWN, VK_APPS, 1);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFcListView *lv = MakeList({{"b"}, {"a"}});
        Show();
        bool freed = false;
        c.bind(lv, [&lv, &freed] {
            if (!freed) {
                // Set before the delete, because destroying the list can raise the event again for
                // rows it still holds, and that must not delete it twice.
                freed = true;
                delete lv;
            }
        });
        c.act(lv);
        Pump();
        EXPECT_TRUE(freed);
        // The deleted list must have taken itself off the form, or the form would still refer to
        // it.
        EXPECT_EQ(form->ControlCount(), 0);
    }
}

TEST_F(ListViewTest, AChangeOfSystemColoursRepaintsAListInASystemColour)
{
    TFcListView *inSystem = MakeList({{"a", "b", "c"}});
    TFcListView *inOwn = MakeList({{"d", "e", "f"}});
    // A fixed colour, which a change of system colours has to leave alone.
    inOwn->SetColor(0x00E0F0);
    Show();
    const auto background = [](TFcListView *lv) {
        return static_cast<TColor>(SendMessageA(lv->Handle(), LVM_GETBKCOLOR, 0, 0));
    };
    // The native control keeps the background behind its texts apart from that of the list, so
    // both have to follow the change.
    const auto textBackground = [](TFcListView *lv) {
        return static_cast<TColor>(SendMessageA(lv->Handle(), LVM_GETTEXTBKCOLOR, 0, 0));
    };
    ASSERT_EQ(inSystem->Color(), clWindow);
    ASSERT_EQ(background(inSystem), ClassicSysColor(COLOR_WINDOW));
    // The user picks another window colour; the system tells the form.
    const TColor chosen = 0xD0F8FF;
    TSysColorResolver previous = SetSysColorResolver(
        [chosen](int index) { return index == COLOR_WINDOW ? chosen : ClassicSysColor(index); });
    // Sent to the form because the system tells top-level windows only; the form has to pass it on
    // to its lists.
    SendMessageA(form->Handle(), WM_SYSCOLORCHANGE, 0, 0);
    Pump();
    EXPECT_EQ(background(inSystem), chosen);
    EXPECT_EQ(textBackground(inSystem), chosen);
    EXPECT_EQ(background(inOwn), 0x00E0F0) << "a colour of its own stays";
    SetSysColorResolver(previous);
}
