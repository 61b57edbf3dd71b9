// Renders report list views as the program uses them: an event list with
// rows coloured by their state, an account list with its sort mark at the
// right of the header, and lists with the mark left of or after the caption,
// and writes screenshots/lists.png under the build directory. Frames live in
// the non-client area, so the shown form is read back from the screen.
#include "support/win32/ControlFixture.h"

#include "controls/FcListView.h"
#include "framework/Builder.h"
#include "support/win32/Painting.h"
#include "ShownWindows.h"

#include <cstdio>

using namespace corvale;
using corvale::test::FrameworkTest;

namespace {

TFcListView *PlaceList(TWinControl *parent, const TRect &bounds, TFcLVHeaderSortDisplayMode mode,
                       const std::vector<std::pair<std::string, int>> &columns,
                       const std::vector<std::vector<std::string>> &rows)
{
    return Place<TFcListView>(parent, bounds, [&](TFcListView &l) {
        l.SetViewStyle(vsReport);
        l.SetRowSelect(true);
        l.SetReadOnly(true);
        l.SetMultiSelect(true);
        l.SetHideSelection(false);
        l.SetFillLastColumn(false);
        l.SetFrameVisible(true);
        l.SetFrameSides(TSides{sdTop});
        l.SetFramingPreference(fpCustomFraming);
        l.SetHeaderSortDisplayMode(mode);
        for (const auto &[caption, width] : columns)
            l.Columns().Add(caption, width, caption == "Days Left" || caption == "Alarm" ? lcaCenter : lcaLeft);
        for (const auto &row : rows) {
            TListItem *item = l.Items().Add();
            item->SetCaption(row[0]);
            item->SetSubItems({row.begin() + 1, row.end()});
        }
    });
}

} // namespace

TEST_F(FrameworkTest, ScreenshotOfListViews)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 760, 330);
    form.SetColor(0xF7F7F7);
    form.Font().SetName("Arial");
    form.Font().SetHeight(-13);

    auto *events = PlaceList(&form, Bounds(10, 10, 370, 150), hsdmNone,
                             {{"    Date", 93}, {"Event", 144}, {"Days Left", 60}, {"Alarm", 60}},
                             {{"2026-12-01", "Rent", "", ""},
                              {"2026-12-13", "Dentist", "0", "09:30"},
                              {"2026-12-15", "Anna's birthday", "2", ""},
                              {"2026-12-10", "Insurance renewal", "", ""},
                              {"2027-02-14", "Valentine's Day", "63", ""}});
    // Past and cleared, current day, due for notice, past due, future.
    const TColor colours[] = {clGray, 0x0000C0, 0xA65300, clRed, clBlack};
    events->OnCustomDrawItem = [&](TObject *, TListItem *item, TCustomDrawState, bool &) {
        TCanvas &c = static_cast<TCustomListView *>(events)->Canvas();
        c.Font().SetColor(colours[item->Index() % 5]);
        if (item->Index() == 1)
            c.Font().SetStyle({fsBold});
        if (item->Index() == 0)
            c.Font().SetStyle({fsStrikeOut});
    };

    auto *accounts = PlaceList(&form, Bounds(390, 10, 360, 150), hsdmRightAlign,
                               {{"Description", 117}, {"Last Used", 71}, {"Link", 168}},
                               {{"Bank", "2026-12-12", "https://bank.example"},
                                {"Library", "2026-11-02", ""},
                                {"Mail", "2026-12-13", "https://mail.example"}});
    accounts->SetHeaderSortColumn(0);
    accounts->OnCustomDrawItem = [&](TObject *, TListItem *, TCustomDrawState, bool &) {
        static_cast<TCustomListView *>(accounts)->Canvas().Font().SetColor(0x505050);
        static_cast<TCustomListView *>(accounts)->Canvas().Font().SetStyle({fsItalic});
    };

    auto *left = PlaceList(&form, Bounds(10, 170, 370, 150), hsdmLeftAlign,
                           {{"Hot Key", 100}, {"Keyboard String", 200}},
                           {{"Ctrl+Alt+1", "first string"}, {"Ctrl+Alt+2", "second string"}});
    left->SetHeaderSortColumn(1);
    left->SetHeaderSortDirection(true);
    auto *after = PlaceList(&form, Bounds(390, 170, 360, 150), hsdmRightOfText,
                            {{"Name", 150}, {"Days Left", 90}}, {{"after the caption", "3"}, {"centred", "12"}});
    after->SetHeaderSortColumn(1);

    corvale::test::ShowInFront(form);
    events->Items()[1]->SetSelected(true);
    accounts->Items()[2]->SetSelected(true);
    auto shown = corvale::test::ShownClientArea(form);
    TBitmap &bmp = *shown;
    EXPECT_EQ(static_cast<TColor>(GetPixel(bmp.Canvas().Handle(), 5, 5)), 0xF7F7F7) << "the form shows";
    EXPECT_TRUE(corvale::test::HasColours(bmp, 16));

    const std::string file = corvale::test::SaveBitmapPng(bmp, "lists");
    ASSERT_FALSE(file.empty());
    std::printf("screenshot: %s\n", file.c_str());
}
