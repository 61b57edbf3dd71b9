// Shows a window with check boxes and radio buttons in their looks (classic,
// hot track, transparent, disabled, grayed), bit buttons of several kinds and
// layouts, a menu button and the program's border rules, and writes it as
// screenshots/buttons.png under the build directory.
#include "support/win32/ControlFixture.h"
#include "support/win32/Painting.h"
#include "ShownWindows.h"

#include "controls/FcBorder.h"
#include "controls/FcCheckBox.h"
#include "controls/FcMenuButton.h"
#include "controls/FcPanel.h"
#include "controls/FcRadioButton.h"
#include "framework/Builder.h"

#include <cstdio>

using namespace corvale;
using corvale::test::FrameworkTest;

namespace {

// Builds one form holding the controls in their various looks, which the test then shows, checks
// at a few points and saves as a picture. The constructor places everything at fixed positions,
// with each control's look set in the lambda handed to Place. Controls that are needed by name are
// kept in plain pointer members, while the bit buttons are placed without being kept. Three of the
// radio buttons sit on a panel of their own, which separates them from the two placed directly on
// the form.
class TfmButtons : public TForm {
public:
    explicit TfmButtons(TComponent *owner) : TForm(owner)
    {
        SetCaption("Buttons");
        SetBounds(0, 0, 460, 300);
        SetColor(0xF7F7F7);
        boTop = Place<TFcBorder>(this, Bounds(0, 0, 460, 4), [](TFcBorder &b) {
            b.SetBorderOuter(fsPopup);
            b.SetBorderSides(TSides::FromMask(2));
        });
        cbClassic = Place<TFcCheckBox>(this, Bounds(10, 10, 130, 20), [](TFcCheckBox &c) {
            c.SetCaption("&Classic");
            c.SetChecked(true);
        });
        cbHot = Place<TFcCheckBox>(this, Bounds(10, 32, 130, 20), [](TFcCheckBox &c) {
            c.SetCaption("Hot track");
            c.SetHotTrack(true);
            c.SetChecked(true);
        });
        cbGrayed = Place<TFcCheckBox>(this, Bounds(10, 54, 130, 20), [](TFcCheckBox &c) {
            c.SetCaption("Grayed");
            c.SetHotTrack(true);
            c.SetAllowGrayed(true);
            // The qualification is needed: inside the class the plain name cbGrayed is the check
            // box member, which hides the state of the same name.
            c.SetState(corvale::cbGrayed);
        });
        cbTransparent = Place<TFcCheckBox>(this, Bounds(10, 76, 130, 20), [](TFcCheckBox &c) {
            c.SetCaption("Transparent");
            c.SetHotTrack(true);
            c.SetTransparent(true);
        });
        cbDisabled = Place<TFcCheckBox>(this, Bounds(10, 98, 130, 20), [](TFcCheckBox &c) {
            c.SetCaption("Disabled");
            c.SetHotTrack(true);
            c.SetChecked(true);
            c.SetEnabled(false);
        });
        cbLeft = Place<TFcCheckBox>(this, Bounds(10, 120, 130, 20), [](TFcCheckBox &c) {
            c.SetCaption("Glyph at right");
            c.SetHotTrack(true);
            c.SetAlignment(taLeftJustify);
        });
        // Checked here, and rbHot is checked further down. Both can stay on because their parents
        // differ, which the test verifies.
        rbClassic = Place<TFcRadioButton>(this, Bounds(160, 10, 130, 20), [](TFcRadioButton &r) {
            r.SetCaption("Classic radio");
            r.SetChecked(true);
        });
        rbClassic2 = Place<TFcRadioButton>(this, Bounds(160, 32, 130, 20),
                                           [](TFcRadioButton &r) { r.SetCaption("Classic, off"); });
        pnRadios = Place<TFcPanel>(this, Bounds(160, 56, 140, 86), [](TFcPanel &p) { p.SetColor(0xE8F0FF); });
        // The parent is the panel, so these bounds count from the panel's corner: (6, 6) here is
        // (166, 62) on the form.
        rbHot = Place<TFcRadioButton>(pnRadios, Bounds(6, 6, 125, 20), [](TFcRadioButton &r) {
            r.SetCaption("Hot track");
            r.SetHotTrack(true);
            r.SetTransparent(true);
            r.SetChecked(true);
        });
        rbHot2 = Place<TFcRadioButton>(pnRadios, Bounds(6, 30, 125, 20), [](TFcRadioButton &r) {
            r.SetCaption("Hot, off");
            r.SetHotTrack(true);
            r.SetTransparent(true);
        });
        rbDisabled = Place<TFcRadioButton>(pnRadios, Bounds(6, 54, 125, 20), [](TFcRadioButton &r) {
            r.SetCaption("Disabled");
            r.SetHotTrack(true);
            r.SetTransparent(true);
            r.SetEnabled(false);
        });
        boSeparator = Place<TFcBorder>(this, Bounds(310, 10, 4, 130), [](TFcBorder &b) {
            b.SetBorderOuter(fsFlatRounded);
            b.SetBorderSides(TSides::FromMask(1));
        });
        boBox = Place<TFcBorder>(this, Bounds(325, 10, 120, 60), [](TFcBorder &b) { b.SetBorderOuter(fsFlatRounded); });
        boLines = Place<TFcBorder>(this, Bounds(325, 80, 120, 30), [](TFcBorder &b) {
            b.SetBorderOuter(fsFlat);
            // The sides form a bit mask, so 2 | 8 asks for two of them at once.
            b.SetBorderSides(TSides::FromMask(2 | 8));
        });
        const TBitBtnKind kinds[] = {bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll};
        int i = 0;
        for (TBitBtnKind kind : kinds) {
            // Ten kinds in two rows of five, with steps of 88 across and 32 down. For i = 7
            // (bkRetry) that gives column 2 of row 1, at 10 + 176 = 186 and 150 + 32 = 182. The
            // lambda reads i by reference, so it has to run within this call, before i moves on.
            Place<TFcBitBtn>(this, Bounds(10 + (i % 5) * 88, 150 + (i / 5) * 32, 82, 27), [&](TFcBitBtn &b) {
                b.SetKind(kind);
                // Only the last one, bkAll at i = 9, is disabled.
                b.SetEnabled(i != 9);
            });
            ++i;
        }
        Place<TFcBitBtn>(this, Bounds(10, 220, 82, 60), [](TFcBitBtn &b) {
            b.SetKind(bkRetry);
            b.SetLayout(blGlyphTop);
            b.SetMargin(-1);
        });
        Place<TFcBitBtn>(this, Bounds(98, 220, 100, 27), [](TFcBitBtn &b) {
            b.SetKind(bkIgnore);
            b.SetLayout(blGlyphRight);
            b.SetHotTrack(true);
        });
        // The menu is created before the button, whose lambda takes the pointer.
        pmInsert = new TPopupMenu(this);
        pmInsert->Items()->Add("Description");
        buInsert = Place<TFcMenuButton>(this, Bounds(210, 220, 110, 27), [&](TFcMenuButton &b) {
            b.SetCaption("Insert");
            b.SetDropDownMenu(pmInsert);
        });
    }

    TFcBorder *boTop, *boSeparator, *boBox, *boLines;
    TFcCheckBox *cbClassic, *cbHot, *cbGrayed, *cbTransparent, *cbDisabled, *cbLeft;
    TFcPanel *pnRadios;
    TFcRadioButton *rbClassic, *rbClassic2, *rbHot, *rbHot2, *rbDisabled;
    TPopupMenu *pmInsert;
    TFcMenuButton *buInsert;
};

} // namespace

TEST_F(FrameworkTest, ScreenshotOfCheckBoxesRadioButtonsBitButtonsAndBorders)
{
    TfmButtons form(nullptr);
    auto bmp = corvale::test::ShownClientArea(form);
    EXPECT_TRUE(form.rbHot->Checked());
    // rbClassic was checked before rbHot, so it would be off by now if the two belonged to one
    // group.
    EXPECT_TRUE(form.rbClassic->Checked()) << "radios of another parent stay checked";
    // The form right of the bit buttons, and the radios' panel below its
    // last radio button.
    using corvale::test::ColorText;
    EXPECT_TRUE(corvale::test::HasColours(*bmp, 16));
    // The point is clear of all controls: the menu button ends at x = 320, and the second row of
    // bit buttons at y = 182 + 27 = 209.
    EXPECT_EQ(ColorText(bmp->PixelColor(440, 235)), ColorText(ColorToRGB(form.Color()))) << "the form";
    // The button's Top counts from the panel, so the panel's own Top is added to reach form
    // coordinates: 54 + 20 + 56 + 4 = 134, four pixels below the button and still inside the
    // panel, which ends at 142. Across, it is the panel's middle, 160 + 70 = 230.
    EXPECT_EQ(ColorText(bmp->PixelColor(form.pnRadios->Left() + form.pnRadios->Width() / 2,
                                        form.rbDisabled->Top() + form.rbDisabled->Height() +
                                            form.pnRadios->Top() + 4)),
              ColorText(ColorToRGB(form.pnRadios->Color())))
        << "the radios' panel";
    const std::string path = corvale::test::SaveBitmapPng(*bmp, "buttons");
    ASSERT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());
}
