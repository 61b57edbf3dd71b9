// Renders the framed combo boxes in their looks (the system's edge, the own
// frame, the hot frame, disabled), with flat and read-only buttons and colour
// combo boxes, and writes screenshots/combos.png under the build directory.
// The frames are painted over the system's edges, so the shown form is read
// back from the screen.
#include "support/win32/ControlFixture.h"
#include "FramedLooks.h"
#include "ShownWindows.h"

#include "controls/FcColorComboBox.h"
#include "controls/FcComboBox.h"
#include "framework/Builder.h"
#include "support/win32/Painting.h"

#include <cstdio>

using namespace corvale;
using namespace corvale::test;

namespace {

// Lays out six rows of combo boxes in four columns, one column for each look, and saves the shown
// form as a picture. Fill gives the text combos their common entries, and Style applies the
// column's look as the last step of each setup. Three boxes of the hot column are remembered,
// because focus and mouse state can be given to them only once the form is shown.
void Fill(TFcComboBox &c)
{
    for (const char *s : {"[All Events]", "[Past Due Events]", "[Current Day Events]", "Birthdays", "Work"})
        c.Add(s);
}

} // namespace

TEST_F(FrameworkTest, ScreenshotOfCombos)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 680, 255);
    form.SetColor(0xF7F7F7);
    form.Font().SetName("Arial");
    form.Font().SetHeight(-13);
    std::vector<TWinControl *> hot;
    // The column number is also the value of the look. Columns are 165 apart and 155 wide, so the
    // last one runs from 505 to 660 on a form 680 wide.
    for (int col = 0; col < 4; ++col) {
        const TLook look = static_cast<TLook>(col);
        const int x = 10 + col * 165;
        auto *list = Place<TFcComboBox>(&form, Bounds(x, 10, 155, 22), [&](TFcComboBox &c) {
            c.SetStyle(csDropDownList);
            Fill(c);
            // The index refers to an entry, so it is set after Fill.
            c.SetItemIndex(0);
            Style(c, look);
        });
        Place<TFcComboBox>(&form, Bounds(x, 45, 155, 22), [&](TFcComboBox &c) {
            Fill(c);
            c.SetText("Birthdays");
            c.SetColor(clInfoBk);
            Style(c, look);
        });
        auto *flat = Place<TFcComboBox>(&form, Bounds(x, 80, 155, 22), [&](TFcComboBox &c) {
            c.SetStyle(csDropDownList);
            Fill(c);
            // Index 3 is "Birthdays", counting from 0.
            c.SetItemIndex(3);
            c.SetFlatButtons(true);
            Style(c, look);
        });
        Place<TFcComboBox>(&form, Bounds(x, 115, 155, 22), [&](TFcComboBox &c) {
            Fill(c);
            c.SetText("Read only");
            c.SetReadOnly(true);
            Style(c, look);
        });
        auto *color = Place<TFcColorComboBox>(&form, Bounds(x, 150, 155, 22), [&](TFcColorComboBox &c) {
            c.SetItemHeight(19);
            // The low byte of a colour is red and the high byte blue, so this is a dark blue.
            c.SetSelectedColor(0x800000);
            Style(c, look);
        });
        Place<TFcColorComboBox>(&form, Bounds(x, 185, 155, 22), [&](TFcColorComboBox &c) {
            c.SetItemHeight(19);
            c.SetShowColorNames(false);
            c.SetSelectedColor(0x123456);
            Style(c, look);
        });
        if (look == lkHot)
            hot = {list, flat, color};
    }
    ShowInFront(form);
    // Relies on the loop having met lkHot; otherwise the list would be empty.
    hot[0]->SetFocus();
    // The message is sent directly because the real pointer can be over only one control at a
    // time, and three are to look hot together.
    for (TWinControl *c : hot)
        c->Perform(CM_MOUSEENTER);
    // Lets pending repaints finish before the screen is read.
    Pump();
    auto shown = ShownClientArea(form);
    TBitmap &bmp = *shown;
    // The first boxes start at (10, 10), so (5, 5) is bare form.
    EXPECT_EQ(static_cast<TColor>(GetPixel(bmp.Canvas().Handle(), 5, 5)), 0xF7F7F7) << "the form shows";
    EXPECT_TRUE(HasColours(bmp, 8));
    std::string path = corvale::test::SaveBitmapPng(bmp, "combos");
    ASSERT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());
}
