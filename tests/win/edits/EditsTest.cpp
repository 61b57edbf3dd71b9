// The framed edits under Wine with classic colours: the non-client frame read
// back from the window's device context, state colours, Enter as Tab, refused
// keys beeping through the platform seam, the memo's caret events and wheel,
// the hot-key edit's value, and the spin edit's stepping and range.
#include "support/win32/FormFixture.h"

#include "controls/FcEdit.h"
#include "controls/FcMemo.h"
#include "controls/FcSpinEdit.h"
#include "framework/Builder.h"
#include "framework/Timer.h"

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

using namespace corvale;

namespace {

// Input helpers shared by the tests. Char and Key post to the control's window and pump before
// they return, so a check on the next line sees the result. Tests that need a message handled on
// its own, with no queue involved, call SendMessageA themselves.
class EditsTest : public test::FormTest {
protected:
    static void Char(TWinControl *c, char ch)
    {
        // The cast through unsigned char keeps a character above 0x7F from being sign-extended
        // into the WPARAM. Posting sends the character through the queue as real typing does; no
        // key-down goes with it, so code that reacts to WM_KEYDOWN does not run.
        PostMessageA(c->Handle(), WM_CHAR, static_cast<unsigned char>(ch), 1);
        Pump();
    }
    static void Key(TWinControl *c, WORD vk)
    {
        PostMessageA(c->Handle(), WM_KEYDOWN, vk, 1);
        // The key-up lParam has bits 30 and 31 set (the key was down and is now being released)
        // and a repeat count of 1.
        PostMessageA(c->Handle(), WM_KEYUP, vk, 0xC0000001);
        Pump();
    }
};

} // namespace

TEST_F(EditsTest, FrameIsPaintedOverTheBorderAndTurnsHotOnFocus)
{
    auto *edit =
        Place<TFcEdit>(form.get(), Bounds(10, 10, 120, 22), [](TFcEdit &e) { e.SetFrameVisible(true); });
    auto *other = Place<TFcEdit>(form.get(), Bounds(10, 50, 120, 22));
    Show();
    Focus(other);
    // System colours are resolved to RGB values here because the pixels read back from the window
    // are RGB values, which a constant like clBtnShadow would not equal.
    const TColor shadow = ColorToRGB(clBtnShadow), window = ColorToRGB(clWindow);
    auto check = [&](TColor ring1, TColor ring2, const char *what) {
        SCOPED_TRACE(what);
        auto px = WindowPixels(*edit);
        const int w = edit->Width(), h = edit->Height();
        // The middle of each side is sampled, away from the corners. For 120 by 22 the outer ring
        // is read at (0,11), (60,0), (119,11) and (60,21), and the inner ring one pixel further
        // in, for example (1,11) and (60,20).
        const TPoint outer[] = {{0, h / 2}, {w / 2, 0}, {w - 1, h / 2}, {w / 2, h - 1}};
        const TPoint inner[] = {{1, h / 2}, {w / 2, 1}, {w - 2, h / 2}, {w / 2, h - 2}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Pixel(*px, outer[i].X, outer[i].Y), ring1) << "outer side " << i;
            EXPECT_EQ(Pixel(*px, inner[i].X, inner[i].Y), ring2) << "inner side " << i;
        }
    };
    check(shadow, window, "plain frame: one shadow line, then Color");
    // Hot tracking is switched on while the other edit has the focus, so this step shows that the
    // setting alone leaves the plain frame; the bold one needs focus or the mouse as well.
    edit->SetFrameHotTrack(true);
    Pump();
    check(shadow, window, "hot tracking, not focused");
    Focus(edit);
    check(shadow, shadow, "focused: the two-pixel bold frame");
    Focus(other);
    check(shadow, window, "left again");
    // The mouse message is performed directly, so the result does not depend on where the real
    // cursor is. The focus is still on the other edit, which makes the mouse the one cause of the
    // bold frame.
    edit->Perform(CM_MOUSEENTER);
    check(shadow, shadow, "under the mouse");
    edit->Perform(CM_MOUSELEAVE);
    check(shadow, window, "mouse gone");
}

TEST_F(EditsTest, StateColoursFollowFocusAndEnabled)
{
    auto *edit = Place<TFcEdit>(form.get(), Bounds(10, 10, 120, 22), [](TFcEdit &e) {
        e.SetFrameVisible(true);
        e.SetColor(clInfoBk);
        e.SetFocusColor(clYellow);
        e.SetDisabledColor(clSilver);
    });
    auto *other = Place<TFcEdit>(form.get(), Bounds(10, 50, 120, 22));
    Show();
    // The focus is moved away first, so that the check of the normal colour does not depend on
    // which control Show left focused.
    Focus(other);
    // Color() returns the colour now in force, not the last one written: clInfoBk at rest,
    // clYellow while focused, clSilver while disabled. The edit therefore has to remember its own
    // colour to come back to clInfoBk after each of the other two.
    EXPECT_EQ(edit->Color(), clInfoBk);
    Focus(edit);
    EXPECT_EQ(edit->Color(), clYellow);
    Focus(other);
    EXPECT_EQ(edit->Color(), clInfoBk);
    edit->SetEnabled(false);
    Pump();
    EXPECT_EQ(edit->Color(), clSilver);
    auto px = WindowPixels(*edit);
    // Column 1 is the second ring of the frame, which takes Color. Reading it shows that disabling
    // the edit repaints the frame too and not just the client area.
    EXPECT_EQ(Pixel(*px, 1, edit->Height() / 2), ColorToRGB(clSilver)) << "the frame's inner ring in Color";
    edit->SetEnabled(true);
    Pump();
    EXPECT_EQ(edit->Color(), clInfoBk);
}

TEST_F(EditsTest, ALayoutHoldsColorsOnlyWhereTheyAreTheEditsOwn)
{
    // One row is one state of the edit together with the answers expected from IsFrameStored. A
    // colour counts as stored where it is the edit's own and differs from the default, or, for
    // FocusColor, from the colour it otherwise follows.
    struct Case {
        const char *name;
        TColor color, focusColor; // clNone: FocusColor follows Color
        bool enabled, focused;
        bool colorStored, focusColorStored;
    };
    const Case cases[] = {
        {"enabled at the default clWindow", clWindow, clNone, true, false, false, false},
        {"enabled in yellow", clYellow, clNone, true, false, true, false},
        {"disabled: Color holds DisabledColor", clYellow, clNone, false, false, false, false},
        {"FocusColor the RGB value of Color", clInfoBk, ColorToRGB(clInfoBk), true, false, true, false},
        {"FocusColor of its own", clInfoBk, clYellow, true, false, true, true},
        {"focused: Color shows FocusColor, the edit's own is the default", clWindow, clYellow, true, true,
         false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *edit = Place<TFcEdit>(form.get(), Bounds(10, 10, 120, 22), [&](TFcEdit &e) {
            e.SetColor(c.color);
            // With clNone the setter is not called at all, which leaves FocusColor following
            // Color. This differs from the fourth case, where it is written with the same colour
            // in another form and must still count as following.
            if (c.focusColor != clNone)
                e.SetFocusColor(c.focusColor);
            e.SetEnabled(c.enabled);
        });
        auto *other = Place<TFcEdit>(form.get(), Bounds(10, 50, 120, 22));
        Show();
        Focus(c.focused ? static_cast<TWinControl *>(edit) : other);
        // In the focused case Color() shows clYellow, yet the expected answer for fiColor is
        // false, because the edit's own colour is the default clWindow. Saving what is shown would
        // freeze a passing state into the layout.
        EXPECT_EQ(edit->IsFrameStored(fiColor), c.colorStored);
        EXPECT_EQ(edit->IsFrameStored(fiFocusColor), c.focusColorStored);
        // Both edits are freed in each round, so the next case starts on an empty form and its
        // focus moves cannot touch controls from the case before.
        delete edit;
        delete other;
    }
}

TEST_F(EditsTest, ASecretEditsNewWindowChangesNothing)
{
    // A secret edit gives each new window its kept text: no change of the text.
    int changes = 0;
    auto *edit = Place<TFcEdit>(form.get(), Bounds(10, 10, 120, 22), [&](TFcEdit &e) {
        e.SetSecret(true);
        e.SetSecretText("s3cret");
        // The text is written before the handler is attached, so the count starts at zero. The
        // window is made later, by Show, and a notification caused by giving that window its text
        // would be counted.
        e.OnChange = [&](TObject *) { ++changes; };
    });
    Show();
    ASSERT_TRUE(edit->HandleAllocated());
    EXPECT_EQ(changes, 0) << "the first window";
    // One property write that has to replace the window. Both cases run on the same edit, so the
    // text must survive two replacements in a row.
    struct Case {
        const char *name;
        std::function<void(TFcEdit &)> write;
    };
    const Case cases[] = {
        {"Alignment", [](TFcEdit &e) { e.SetAlignment(taRightJustify); }},
        {"FrameVisible", [](TFcEdit &e) { e.SetFrameVisible(true); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The old handle is kept as a plain value before the write. Comparing it afterwards proves
        // that the window was really made again; without that the unchanged text and count would
        // show nothing.
        HWND before = edit->Handle();
        c.write(*edit);
        Pump();
        EXPECT_NE(edit->Handle(), before) << "a new window";
        EXPECT_EQ(edit->SecretText().View(), "s3cret");
        EXPECT_EQ(changes, 0);
    }
    Focus(edit);
    // Gaining the focus has selected the whole text, so a single character replaces "s3cret" and
    // leaves "x". It is also the control for the counts above: a real change does reach the
    // handler, once.
    Char(edit, 'x');
    EXPECT_EQ(edit->SecretText().View(), "x") << "typed over the selected text";
    EXPECT_EQ(changes, 1);
}

TEST_F(EditsTest, FrameWritesWithoutAWindowCreateNone)
{
    // The edit has no parent and is never shown. The frame setters have to record their values
    // without asking for the handle, since asking is what would create a window.
    TFcEdit edit(nullptr);
    edit.SetFrameVisible(true);
    edit.SetFrameColor(clRed);
    edit.SetFrameHotTrack(true);
    EXPECT_FALSE(edit.HandleAllocated());
}

TEST_F(EditsTest, OEMConvertMakesTheWindowAgainAndKeepsTheText)
{
    // The system reads the style only when it makes the window; a plain edit
    // keeps its text through the window's caption, a secret one through its
    // cleansed buffer.
    for (bool secret : {false, true}) {
        SCOPED_TRACE(secret ? "secret edit" : "plain edit");
        auto *edit =
            Place<TFcEdit>(form.get(), Bounds(10, 10, 120, 22), [&](TFcEdit &e) { e.SetSecret(secret); });
        Show();
        // The text is written through SetSecretText for both kinds and read back through
        // SecretText, so one set of checks covers the plain and the secret edit. It is written
        // after Show, into a window that exists.
        edit->SetSecretText("Fichier1");
        // The handle is fetched again at each call, because SetOEMConvert replaces the window and
        // a handle kept from before would no longer be valid. The mask leaves a single style bit,
        // so the result is zero or not zero.
        auto style = [&] { return GetWindowLongA(edit->Handle(), GWL_STYLE) & ES_OEMCONVERT; };
        EXPECT_EQ(style(), 0);
        edit->SetOEMConvert(true);
        EXPECT_TRUE(edit->OEMConvert());
        EXPECT_NE(style(), 0);
        EXPECT_EQ(edit->SecretText().View(), "Fichier1");
        edit->SetOEMConvert(false);
        EXPECT_EQ(style(), 0);
        EXPECT_EQ(edit->SecretText().View(), "Fichier1");
        delete edit;
    }
}

TEST_F(EditsTest, TabOnEnterMovesTheFocusAndEnterOtherwiseStays)
{
    auto *first =
        Place<TFcEdit>(form.get(), Bounds(10, 10, 120, 22), [](TFcEdit &e) { e.SetTabOnEnter(true); });
    auto *second = Place<TFcEdit>(form.get(), Bounds(10, 50, 120, 22));
    // The third edit is where the focus would go if Enter in the second one moved on. Without it,
    // there would be no further edit for a wrong move to land on.
    auto *third = Place<TFcEdit>(form.get(), Bounds(10, 90, 120, 22));
    Show();
    Focus(first);
    Char(first, '\r');
    EXPECT_TRUE(second->Focused());
    // The carriage return is used up by the move and must not end up as a character in the edit it
    // was typed into.
    EXPECT_EQ(first->GetText(), "");
    Char(second, '\r');
    EXPECT_TRUE(second->Focused()) << "without TabOnEnter Enter does not move on";
    (void)third;
}

TEST_F(EditsTest, NumericEditRefusesKeysWithABeepAndFiltersPaste)
{
    auto *num = Place<TFcNumericEdit>(form.get(), Bounds(10, 10, 80, 22));
    auto *other = Place<TFcEdit>(form.get(), Bounds(10, 50, 120, 22));
    Show();
    Focus(num);
    EXPECT_EQ(num->GetText(), "0");
    num->SetText("12");
    // The caret is put behind the "12", so that the accepted 3 is appended and gives "123". With
    // the text selected it would replace the digits instead.
    num->SetSelStart(2);
    Char(num, 'a');
    Char(num, '.');
    // One beep for the letter and one for the decimal point, which this edit refuses with its
    // settings as they are. The count stays at 2 after the digit, so an accepted key is silent.
    EXPECT_EQ(Beeps(), 2);
    Char(num, '3');
    EXPECT_EQ(num->GetText(), "123");
    EXPECT_EQ(Beeps(), 2);

    num->SetText("");
    // Beeps() counts from the last cleared log. Clearing it here lets the paste be checked against
    // 1 instead of being added to the two beeps above.
    rec.ClearLog();
    OpenClipboard(num->Handle());
    EmptyClipboard();
    // The clipboard needs movable global memory. SetClipboardData hands the block over to the
    // system, which is why it is not freed here.
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 8);
    // Four bytes are the three characters and the terminating null that CF_TEXT requires.
    memcpy(GlobalLock(mem), "4x5", 4);
    GlobalUnlock(mem);
    SetClipboardData(CF_TEXT, mem);
    CloseClipboard();
    SendMessageA(num->Handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(num->GetText(), "45") << "pasted text is filtered like typed text";
    // The text "4x5" holds one refused character, x, and gives one beep.
    EXPECT_EQ(Beeps(), 1);
    (void)other;
}

TEST_F(EditsTest, NumericEditFormatsAndChecksTheRangeOnLeaving)
{
    // A local list of the pairs given to OnRangeError. It hides the fixture's errors, which other
    // tests in this file use for error boxes.
    std::vector<std::pair<double, double>> errors;
    // The handler captures this by reference, so the second half of the test can change the answer
    // without assigning a new handler.
    bool autoCorrect = true;
    auto *num = Place<TFcNumericEdit>(form.get(), Bounds(10, 10, 80, 22), [&](TFcNumericEdit &n) {
        n.SetMax(10);
        n.SetMin(1);
        n.OnRangeError = [&](TObject *, Extended entered, Extended adjusted, bool &ac) {
            errors.emplace_back(static_cast<double>(entered), static_cast<double>(adjusted));
            // The answer decides what leaving the edit does. With true the adjusted value replaces
            // the entry, here 25 becoming 10; with false the text stays "25" and the focus comes
            // back.
            ac = autoCorrect;
        };
    });
    auto *other = Place<TFcEdit>(form.get(), Bounds(10, 50, 120, 22));
    Show();
    Focus(num);
    num->SetText("25");
    Focus(other);
    EXPECT_EQ(num->GetText(), "10");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], (std::pair<double, double>(25, 10)));

    autoCorrect = false;
    Focus(num);
    num->SetText("25");
    Focus(other);
    EXPECT_EQ(num->GetText(), "25");
    EXPECT_TRUE(num->Focused()) << "a refused value keeps the focus";

    // The second section of the format is for negative numbers, so -1234 is shown as "-1,234". The
    // value is below the minimum of 1 and is still taken: the range check tested here belongs to
    // leaving the edit, not to a value written in code.
    num->SetDisplayFormat(",0;-,0");
    num->SetValue(-1234);
    EXPECT_EQ(num->GetText(), "-1,234");
    EXPECT_EQ(num->IntValue(), -1234);
}

TEST_F(EditsTest, TwoRefusedNumericEditsDoNotPassTheFocusForEver)
{
    auto make = [&](int top) {
        return Place<TFcNumericEdit>(form.get(), Bounds(10, top, 80, 22), [](TFcNumericEdit &n) {
            n.SetMax(10);
            n.SetMin(1);
            // Both edits refuse, so each one asks for the focus back when it is taken away. That
            // in turn takes the focus from the other, whose value of 50 is also above 10, and this
            // is how the two could go on without end.
            n.OnRangeError = [](TObject *, Extended, Extended, bool &ac) { ac = false; };
        });
    };
    auto *a = make(10);
    auto *b = make(50);
    Show();
    Focus(b);
    b->SetText("50");
    Focus(a);
    a->SetText("50");
    Focus(b);
    // The test asks for exactly one focused edit and leaves open which one it is. Reaching this
    // line at all shows that the exchange ended.
    EXPECT_TRUE(a->Focused() != b->Focused()) << "one of them holds the focus and the loop ended";
}

TEST_F(EditsTest, MemoClickAtLineThreeColumnFiveFiresTheEventsInOrder)
{
    std::vector<std::string> events;
    auto *memo = Place<TFcMemo>(form.get(), Bounds(10, 10, 200, 120), [&](TFcMemo &m) {
        m.SetFrameVisible(true);
        m.SetText("first line\r\nsecond line\r\nthird line here");
    });
    Show();
    // The handlers are attached after Show, so events raised while the window is made and filled
    // do not get into the list.
    memo->OnLineColChange = [&](TObject *, int line, int col) {
        events.push_back("linecol " + std::to_string(line) + "," + std::to_string(col));
    };
    memo->OnClipboardChange = [&](TObject *, bool sel, bool) {
        events.push_back(std::string("clipboard ") + (sel ? "selection" : "none"));
    };
    int start = static_cast<int>(SendMessageA(memo->Handle(), EM_LINEINDEX, 2, 0));
    // EM_POSFROMCHAR packs x into the low word and y into the high word, the layout a mouse
    // message uses, so the result is passed on as the lParam unchanged.
    LRESULT pos = SendMessageA(memo->Handle(), EM_POSFROMCHAR, static_cast<WPARAM>(start + 4), 0);
    SendMessageA(memo->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, pos);
    SendMessageA(memo->Handle(), WM_LBUTTONUP, 0, pos);
    Pump();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 3], "linecol 3,5");
    EXPECT_EQ(events[events.size() - 2], "clipboard none");
    EXPECT_EQ(events.back(), "clipboard none") << "the release runs the clipboard check by itself";
    EXPECT_EQ(memo->Line(), 3);
    EXPECT_EQ(memo->Column(), 5);

    events.clear();
    // The third line has 15 characters, so column 100 is far outside. The caret must not move, and
    // neither of the two events may be raised.
    memo->SetColumn(100);
    EXPECT_TRUE(events.empty()) << "a column past the line's end does nothing";
    memo->SetColumn(0);
    EXPECT_EQ(memo->Line(), 3) << "a column below 1 never moves to the previous line";
    memo->SetLine(2);
    EXPECT_EQ(memo->Line(), 2);
    // Writing the line puts the caret at its first column.
    EXPECT_EQ(memo->Column(), 1);
}

TEST_F(EditsTest, MemoWheelScrollsLinesOrAPage)
{
    auto *memo = Place<TFcMemo>(form.get(), Bounds(10, 10, 200, 80), [&](TFcMemo &m) {
        m.SetScrollBars(ssVertical);
        std::vector<std::string> lines;
        // Forty lines are far more than fit into a memo 80 pixels high, which leaves room to
        // scroll by three lines and by a page.
        for (int i = 0; i < 40; ++i)
            lines.push_back("line " + std::to_string(i));
        m.SetLines(lines);
    });
    Show();
    // The number of wheel lines is a setting of the whole session. It is read here and written
    // back below, and 3 stands in if it cannot be read. The checks in between are EXPECTs, which
    // carry on after a failure, so the write back is still reached.
    UINT saved = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &saved, 0);
    auto first = [&] { return static_cast<int>(SendMessageA(memo->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0)); };
    auto wheel = [&](int delta) {
        // The wheel movement is the high word of the WPARAM. The cast to WORD keeps the bits of a
        // negative value, so -120 travels as 0xFF88 and is read back as a signed number.
        SendMessageA(memo->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
    };
    SystemParametersInfoA(SPI_SETWHEELSCROLLLINES, 3, nullptr, 0);
    wheel(-120);
    EXPECT_EQ(first(), 3);
    wheel(120);
    EXPECT_EQ(first(), 0);
    SystemParametersInfoA(SPI_SETWHEELSCROLLLINES, WHEEL_PAGESCROLL, nullptr, 0);
    wheel(-120);
    int page = first();
    // The size of a page depends on the font's height, so the test sets limits and no exact
    // number. More than 1 and fewer than 10 lines tells a page from a single line and from a jump
    // to the end.
    EXPECT_GT(page, 1) << "one page down";
    EXPECT_LT(page, 10);
    SystemParametersInfoA(SPI_SETWHEELSCROLLLINES, saved, nullptr, 0);

    int wheelDowns = 0;
    // This handler does nothing and leaves the handled flag as it was. That it is assigned at all
    // is what makes the memo go through the ordinary events, where OnMouseWheelDown then answers.
    memo->OnMouseWheel = [](TObject *, TShiftState, int, TPoint, bool &) {};
    memo->OnMouseWheelDown = [&](TObject *, TShiftState, TPoint, bool &handled) {
        ++wheelDowns;
        handled = true;
    };
    wheel(-120);
    EXPECT_EQ(wheelDowns, 1) << "with OnMouseWheel assigned the ordinary events run";
}

TEST_F(EditsTest, MemoEnterWithoutWantReturnsVersusCtrlEnter)
{
    auto *memo =
        Place<TFcMemo>(form.get(), Bounds(10, 10, 200, 80), [](TFcMemo &m) { m.SetWantReturns(false); });
    Show();
    Focus(memo);
    memo->SetText("ab");
    memo->SetSelStart(2);
    // Without WantReturns a plain Enter adds nothing. Ctrl+Enter arrives as a line feed and still
    // inserts a break, stored as the pair "\r\n".
    Char(memo, '\r');
    EXPECT_EQ(memo->GetText(), "ab");
    Char(memo, '\n'); // Ctrl+Enter
    EXPECT_EQ(memo->GetText(), "ab\r\n");

    // WantReturns keeps its default here, with which Enter would break the line. The focus move
    // shows that TabOnEnter is looked at first.
    auto *tabbing =
        Place<TFcMemo>(form.get(), Bounds(10, 100, 200, 80), [](TFcMemo &m) { m.SetTabOnEnter(true); });
    auto *after = Place<TFcEdit>(form.get(), Bounds(220, 100, 100, 22));
    Focus(tabbing);
    Char(tabbing, '\r');
    EXPECT_TRUE(after->Focused());
    EXPECT_EQ(tabbing->GetText(), "");
}

TEST_F(EditsTest, HotKeyRoundTripAndOnChangeOnlyFromTheUser)
{
    int changes = 0;
    auto *hk = Place<TFcHotKeyEdit>(form.get(), Bounds(10, 10, 150, 21), [&](TFcHotKeyEdit &h) {
        h.SetFrameVisible(true);
        h.OnChange = [&](TObject *) { ++changes; };
    });
    Show();
    // The low byte of a shortcut is the virtual key and the high bits are the modifiers: 0x2000
    // for Shift, 0x4000 for Ctrl and 0x8000 for Alt. Ctrl+Shift+M is therefore 0x604D and Alt+F5
    // is 0x8074.
    const TShortCut ctrlShiftM = 0x6000 | 'M', altF5 = 0x8000 | VK_F5;
    hk->SetHotKey(ctrlShiftM);
    EXPECT_EQ(hk->HotKey(), ctrlShiftM);
    hk->SetHotKey(altF5);
    EXPECT_EQ(hk->HotKey(), altF5);
    EXPECT_EQ(hk->GetText(), "Alt+F5") << "the program's one shortcut text";
    // Two writes from code have changed the value and neither may raise OnChange.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(hk->Height(), 21);

    Focus(hk);
    SendMessageA(hk->Handle(), WM_KEYDOWN, 'Q', 1);
    SendMessageA(hk->Handle(), WM_KEYUP, 'Q', 0xC0000001);
    Pump();
    // The key byte alone is compared, so modifiers that come with the bare Q do not matter. For
    // the same looseness the next check asks for at least one notification and not for an exact
    // count.
    EXPECT_EQ(hk->HotKey() & 0xFF, 'Q');
    EXPECT_GE(changes, 1);
}

TEST_F(EditsTest, HotKeyEditShowsTheHotFrameWhileFocused)
{
    auto *hk = Place<TFcHotKeyEdit>(form.get(), Bounds(10, 10, 150, 21), [](TFcHotKeyEdit &h) {
        h.SetFrameVisible(true);
        h.SetFrameHotTrack(true);
    });
    auto *other = Place<TFcEdit>(form.get(), Bounds(10, 50, 120, 22));
    Show();
    Focus(other);
    // Column 1 in the middle row belongs to the inner ring. It has the shadow colour in the
    // two-pixel hot frame but not in the plain one, so a single pixel tells the two apart.
    EXPECT_NE(Pixel(*WindowPixels(*hk), 1, 10), ColorToRGB(clBtnShadow));
    Focus(hk);
    EXPECT_EQ(Pixel(*WindowPixels(*hk), 1, 10), ColorToRGB(clBtnShadow)) << "focus asked at paint time";
}

TEST_F(EditsTest, SpinEditStaysAtItsEndsAndChecksTypedValues)
{
    std::vector<TSpinButtonType> clicks;
    auto *spin = Place<TFcSpinEdit>(form.get(), Bounds(10, 10, 60, 22), [&](TFcSpinEdit &s) {
        s.SetFrameVisible(true);
        s.SetMax(90);
        s.SetMin(1);
        s.SetAllowKeyEdit(true);
        // The range is set first and the value last, so the edit starts exactly at its upper end,
        // 90.
        s.SetValue(90);
        s.OnButtonClick = [&](TObject *, TSpinButtonType b) { clicks.push_back(b); };
    });
    auto *other = Place<TFcEdit>(form.get(), Bounds(10, 50, 120, 22));
    Show();
    // Click runs the button's action without a mouse. The value has nowhere to go, yet
    // OnButtonClick still reports sbUp: the event tells of the press and not of a change.
    spin->Buttons()->UpRightButton()->Click();
    EXPECT_EQ(spin->IntValue(), 90);
    EXPECT_EQ(clicks, (std::vector<TSpinButtonType>{sbUp}));
    EXPECT_EQ(Beeps(), 0) << "no beep at the end of the range";

    Focus(spin);
    // Text set in code is not checked until the focus leaves. There 150 is pulled down to the
    // maximum, 90, and text that is no number ends at the minimum, 1, which is the starting point
    // for the key steps below.
    spin->SetText("150");
    Focus(other);
    EXPECT_EQ(spin->GetText(), "90");
    Focus(spin);
    spin->SetText("abc");
    Focus(other);
    EXPECT_EQ(spin->GetText(), "1");

    Focus(spin);
    // Page Up steps by ten, from 1 to 11, and the down arrow by one, to 10.
    Key(spin, VK_PRIOR);
    EXPECT_EQ(spin->IntValue(), 11);
    Key(spin, VK_DOWN);
    EXPECT_EQ(spin->IntValue(), 10);

    // Switching key editing off blocks typed characters and leaves stepping alone, as the wheel
    // shows by going from 10 to 11.
    spin->SetAllowKeyEdit(false);
    Char(spin, '5');
    // The log has not been cleared in this test, so a total of 1 also shows that correcting "150"
    // and "abc" and stepping by key made no sound.
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(spin->GetText(), "10");
    SendMessageA(spin->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(spin->IntValue(), 11) << "the wheel steps without key editing";

    // OnChanging is asked before the step is carried out. A refusal keeps the value at 11 and also
    // holds back OnButtonClick.
    spin->OnChanging = [](TObject *, Extended, bool &allow) { allow = false; };
    clicks.clear();
    Key(spin, VK_UP);
    EXPECT_EQ(spin->IntValue(), 11) << "OnChanging refused the step";
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EditsTest, HeldSpinButtonRepeatsOnItsTimer)
{
    auto *spin = Place<TFcSpinEdit>(form.get(), Bounds(10, 10, 60, 22),
                                    [](TFcSpinEdit &s) { s.SetFrameVisible(true); });
    Show();
    TFcSpinButtons *buttons = spin->Buttons();
    TRect up = buttons->UpRightButton()->BoundsRect();
    // The arrow is part of the spin buttons' window, so the mouse messages go to that window, at a
    // point two pixels inside the arrow's rectangle.
    LPARAM at = MAKELPARAM(up.Left + 2, up.Top + 2);
    SendMessageA(buttons->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    EXPECT_TRUE(spin->Focused()) << "a press moves the focus to the edit";
    TTimer *timer = buttons->UpRightButton()->RepeatTimer();
    ASSERT_NE(timer, nullptr);
    // The timer is fired by hand, so the test neither waits for the repeat delay nor depends on
    // the machine's speed.
    timer->Fire();
    timer->Fire();
    SendMessageA(buttons->Handle(), WM_LBUTTONUP, 0, at);
    Pump();
    // The press itself does not step. Starting at 0, the two timer ticks give 2 and the release
    // adds the last one.
    EXPECT_EQ(spin->IntValue(), 3) << "two repeats and the click on release";
}

TEST_F(EditsTest, SpinEditDecimalsCaretAndFontHeight)
{
    auto *spin = Place<TFcSpinEdit>(form.get(), Bounds(10, 10, 60, 22), [](TFcSpinEdit &s) {
        s.SetIntegersOnly(false);
        s.SetDecimals(2);
        s.SetValue(1.5);
    });
    Show();
    EXPECT_EQ(spin->GetText(), "1.50");
    spin->SetIntegersOnly(true);
    // Switching to whole numbers rounds the value it already holds: 1.5 becomes 2.
    EXPECT_EQ(spin->GetText(), "2");

    spin->SetValue(99);
    // The caret stands after the last digit of "99", at position 2. The step to "100" adds a
    // digit, and the caret has to move to 3 to stay at the end.
    spin->SetSelStart(2);
    spin->Buttons()->UpRightButton()->Click();
    EXPECT_EQ(spin->GetText(), "100");
    EXPECT_EQ(spin->SelStart(), 3) << "the caret stays after the last digit";

    TFont big;
    big.Assign(spin->Font());
    // A negative height gives the character height without the leading, here 30 pixels, which
    // cannot fit into the 22 the control was given.
    big.SetHeight(-30);
    spin->SetFont(big);
    Pump();
    EXPECT_GT(spin->Height(), 22) << "a font too tall grows the control";
}

TEST_F(EditsTest, OldLayoutsLoadTheirObsoleteFrameProperties)
{
    TFcSpinEdit spin(nullptr);
    TFiler filer;
    // DefineProperties registers the readers for old property names with the filer, and
    // ReadProperty then runs the one that matches. This has to come first, or no name would be
    // found.
    spin.DefineProperties(filer);
    TReader flat({{TStoredToken::tkBoolean, true, 0, ""}});
    ASSERT_TRUE(filer.ReadProperty("FrameFlat", flat));
    // One old true value is turned into three current settings: hot tracking on, the fsStatus
    // style at rest and fsLowered while hot.
    EXPECT_TRUE(spin.FrameHotTrack());
    EXPECT_EQ(spin.FrameStyle(), fsStatus);
    EXPECT_EQ(spin.FrameHotStyle(), fsLowered);
    TReader parentColor({{TStoredToken::tkBoolean, true, 0, ""}});
    EXPECT_TRUE(filer.ReadProperty("FlatButtonParentColor", parentColor)) << "read and dropped";
    // The edit is on the stack without a parent, so loading the old values must not create a
    // window.
    EXPECT_FALSE(spin.HandleAllocated());
}

namespace {
int gFreedEdits = 0;
// Wraps an edit class to count how often its destructor runs. The inherited constructors let Place
// build it like the class itself, and since the destructor is virtual, a delete through
// TCustomEdit is counted too.
template <class Base> class TCounted : public Base {
public:
    using Base::Base;
    ~TCounted() override { ++gFreedEdits; }
};
} // namespace

TEST_F(EditsTest, AnEditFreedByItsOwnOnChange)
{
    // The change notification arrives while the system's edit procedure is
    // still on the stack (typing, pasting, a text set in code, a spin step).
    struct Case {
        const char *name;
        std::function<TCustomEdit *(TForm *)> make;
        // Starts the change for the edit that make returned. Some triggers post a message and
        // others call straight in, so the edit is freed both from within the pump and from within
        // a call made by the test.
        std::function<void(TCustomEdit &)> trigger;
    };
    auto edit = [](TForm *f) { return Place<TCounted<TFcEdit>>(f, Bounds(10, 10, 120, 22)); };
    auto spin = [](TForm *f) {
        return Place<TCounted<TFcSpinEdit>>(f, Bounds(10, 10, 60, 22),
                                            [](TFcSpinEdit &s) { s.SetAllowKeyEdit(true); });
    };
    const Case cases[] = {
        {"typed character", edit, [](TCustomEdit &e) { PostMessageA(e.Handle(), WM_CHAR, 'x', 1); }},
        {"text set in code", edit, [](TCustomEdit &e) { e.SetText("code"); }},
        {"typed into a numeric edit",
         [](TForm *f) { return Place<TCounted<TFcNumericEdit>>(f, Bounds(10, 10, 80, 22)); },
         [](TCustomEdit &e) {
             // The End key is posted before the digit and handled first, so the 7 is typed behind
             // the text already there.
             PostMessageA(e.Handle(), WM_KEYDOWN, VK_END, 1);
             PostMessageA(e.Handle(), WM_CHAR, '7', 1);
         }},
        {"memo line break", [](TForm *f) { return Place<TCounted<TFcMemo>>(f, Bounds(10, 10, 120, 60)); },
         [](TCustomEdit &e) { PostMessageA(e.Handle(), WM_CHAR, '\r', 1); }},
        {"spin up arrow", spin, [](TCustomEdit &e) { PostMessageA(e.Handle(), WM_KEYDOWN, VK_UP, 1); }},
        {"spin button", spin,
         [](TCustomEdit &e) { static_cast<TFcSpinEdit &>(e).Buttons()->UpRightButton()->Click(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        gFreedEdits = 0;
        TCustomEdit *e = c.make(form.get());
        std::vector<std::string> log;
        // The delete is the handler's last statement, after the log entry, so nothing here uses
        // the edit once it is gone. From then on e is dangling, and the checks below rely on the
        // counter, the log and the saved handle.
        e->OnChange = [&](TObject *) {
            log.push_back("change");
            delete e;
        };
        // This would log a key-up that still reached the edit. The log is compared as a whole, so
        // a stray entry or a second change fails the test.
        e->OnKeyUp = [&](TObject *, WORD &, TShiftState) { log.push_back("key up"); };
        Show();
        Focus(e);
        // The handle is saved while the edit exists. Afterwards there is no object to ask, and
        // IsWindow has to show that the window went with it.
        HWND wnd = e->Handle();
        // Whatever showing and focusing logged is dropped, leaving what the trigger causes.
        log.clear();
        c.trigger(*e);
        Pump();
        EXPECT_EQ(gFreedEdits, 1);
        EXPECT_EQ(log, std::vector<std::string>{"change"});
        EXPECT_FALSE(IsWindow(wnd));
        // The form must have forgotten the edit as well, or it would keep a pointer to freed
        // memory.
        EXPECT_EQ(form->ControlCount(), 0);
        EXPECT_TRUE(errors.empty());
    }
}

TEST_F(EditsTest, SpinButtonsShowGlyphsOfTheirOwn)
{
    auto *spin = Place<TFcSpinEdit>(form.get(), Bounds(10, 10, 60, 22));
    Show();
    TFcSpinButtons *buttons = spin->Buttons();
    TBitmap glyph(16, 8); // two cells on white (the transparent colour): enabled red, disabled blue
    glyph.Canvas().Brush().SetColor(clWhite);
    glyph.Canvas().FillRect({0, 0, 16, 8});
    glyph.Canvas().Brush().SetColor(clRed);
    // The two squares lie at the same place in their 8-pixel cells: columns 2 to 5 in the first
    // and 10 to 13, which is 8 more, in the second.
    glyph.Canvas().FillRect({2, 2, 6, 6});
    glyph.Canvas().Brush().SetColor(clBlue);
    glyph.Canvas().FillRect({10, 2, 14, 6});
    // No number of glyphs is given, and the expected 2 fits a bitmap of 16 by 8 with two square
    // cells. The other button keeps its arrow, so the two are independent.
    spin->SetButtonUpGlyph(&glyph);
    EXPECT_TRUE(buttons->CustomGlyphUpRight());
    EXPECT_FALSE(buttons->CustomGlyphDownLeft());
    EXPECT_EQ(buttons->UpRightButton()->Style(), cbsNone);
    EXPECT_EQ(buttons->DownLeftButton()->Style(), cbsDown);
    EXPECT_EQ(spin->ButtonUpNumGlyphs(), 2);

    TFcSpinButton *up = buttons->UpRightButton();
    // The button is painted into a bitmap of its own size, so the check does not depend on what
    // the screen shows.
    TBitmap shot(up->Width(), up->Height());
    up->PaintTo(shot.Canvas());
    // GDI may batch its calls. The flush makes sure that the drawing is finished before a pixel is
    // read.
    GdiFlush();
    EXPECT_EQ(shot.PixelColor(up->Width() / 2, up->Height() / 2), clRed) << "the glyph's first cell";

    spin->SetButtonUpGlyph(nullptr);
    EXPECT_FALSE(buttons->CustomGlyphUpRight());
    EXPECT_EQ(up->Style(), cbsUp) << "the arrow is back";

    // The glyph is put on the other button so that the change of direction has something to clear.
    // The button styles must follow the new direction too, the first button turning from up to
    // right and the second ending at left.
    spin->SetButtonDownGlyph(&glyph);
    spin->SetDirection(sdLeftRight);
    EXPECT_FALSE(buttons->CustomGlyphDownLeft()) << "a new direction clears the glyphs";
    EXPECT_TRUE(buttons->GlyphDownLeft().Empty());
    EXPECT_EQ(buttons->DownLeftButton()->Style(), cbsLeft);
    EXPECT_EQ(up->Style(), cbsRight);
}

TEST_F(EditsTest, TheDormantDropButtonWhenShown)
{
    std::vector<std::string> log;
    // The handlers below capture this variable itself and not its value. It is null while Place is
    // still building the edit and holds the edit by the time a press runs them.
    TFcEdit *edit = nullptr;
    edit = Place<TFcEdit>(form.get(), Bounds(10, 10, 120, 22), [&](TFcEdit &e) {
        e.SetFrameVisible(true);
        e.SetColor(clInfoBk);
        e.OnDropButtonDown = [&](TObject *) { log.push_back("down " + std::to_string(edit->DropButtonState())); };
        e.OnDropButtonClick = [&](TObject *) { log.push_back("click"); };
    });
    auto *other = Place<TFcEdit>(form.get(), Bounds(10, 50, 120, 22));
    Show();
    const int scroll = GetSystemMetrics(SM_CXVSCROLL);
    // The frame takes two pixels on each side, so 120 leaves 116.
    EXPECT_EQ(edit->ClientWidth(), 120 - 4) << "hidden by default: the whole client";
    edit->SetDropButtonVisible(true);
    Pump();
    // The strip is as wide as a vertical scroll bar. With a width of 17, for example, the client
    // shrinks from 116 to 99.
    EXPECT_EQ(edit->ClientWidth(), 120 - 4 - scroll) << "the button's strip leaves the client";

    RECT wr;
    // WM_NCHITTEST takes screen coordinates, so the window's corner is added to each point.
    GetWindowRect(edit->Handle(), &wr);
    auto hit = [&](int x, int y) {
        return SendMessageA(edit->Handle(), WM_NCHITTEST, 0, MAKELPARAM(wr.left + x, wr.top + y));
    };
    // The button lies inside the two-pixel frame at the right edge, and half a strip further left
    // is its middle. With a strip of 17 that is column 110.
    const TPoint onButton{120 - 2 - scroll / 2, 11}, onText{20, 11};
    EXPECT_EQ(hit(onText.X, onText.Y), HTCLIENT);
    // OverDropButton tells about the point of the last hit test, so each check has to come
    // straight after its own call to hit. The presses below rely on the last one having been on
    // the button.
    EXPECT_FALSE(edit->OverDropButton());
    EXPECT_EQ(hit(onButton.X, onButton.Y), HTCLIENT) << "the button answers as client";
    EXPECT_TRUE(edit->OverDropButton());
    // Client coordinates of the button lie right of the client rectangle.
    const LPARAM at = MAKELPARAM(onButton.X - 2, onButton.Y - 2);
    SendMessageA(edit->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, at);
    EXPECT_TRUE(log.empty()) << "the right button does not press it";
    SendMessageA(edit->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(edit->Handle(), WM_LBUTTONUP, 0, at);
    Pump();
    // The state is 2 while the down handler runs, and the click follows on release. After that the
    // state is back at 0 and the mouse capture has been given up.
    EXPECT_EQ(log, (std::vector<std::string>{"down 2", "click"}));
    EXPECT_EQ(edit->DropButtonState(), 0);
    EXPECT_TRUE(edit->Focused()) << "a press takes the focus";
    EXPECT_EQ(GetCapture(), nullptr);

    log.clear();
    SendMessageA(edit->Handle(), WM_KEYDOWN, VK_MENU, 0x20000001);
    // Bit 29 of the lParam says that Alt is held, and with it the key arrives as WM_SYSKEYDOWN.
    // The keyboard path has to give the same two events in the same order as the mouse.
    SendMessageA(edit->Handle(), WM_SYSKEYDOWN, VK_DOWN, 0x20000001);
    SendMessageA(edit->Handle(), WM_KEYUP, VK_MENU, 0xC0000001);
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"down 2", "click"})) << "Alt+Down";
    EXPECT_EQ(GetCapture(), nullptr) << "a press from the keyboard keeps no capture";

    // The classic button, then the flat one at rest in the state colour.
    other->SetFocus();
    Pump();
    auto px = WindowPixels(*edit);
    // The strip starts at column 120 - 2 - scroll and row 2, below the frame. One pixel in from
    // that corner is the light edge of a raised button.
    EXPECT_EQ(Pixel(*px, 120 - 2 - scroll + 1, 3), ColorToRGB(clBtnHighlight)) << "the raised classic button";
    EXPECT_EQ(Pixel(*px, 10, 0), ColorToRGB(clBtnShadow)) << "the frame is still painted";
    edit->SetFlatButtons(true);
    // The pixels are a snapshot, so they are read again after each change of look.
    px = WindowPixels(*edit);
    EXPECT_EQ(Pixel(*px, 120 - 2 - scroll + 1, 3), ColorToRGB(clInfoBk)) << "a flat button at rest";
    edit->Perform(CM_MOUSEENTER);
    px = WindowPixels(*edit);
    // Under the mouse the flat button has its light edge on the outermost pixel of the strip, with
    // the button face two pixels further in. At rest it shows neither, just the edit's own colour.
    EXPECT_EQ(Pixel(*px, 120 - 2 - scroll, 2), ColorToRGB(clBtnHighlight)) << "a flat button under the mouse";
    EXPECT_EQ(Pixel(*px, 120 - 2 - scroll + 2, 4), ColorToRGB(clBtnFace));
    edit->Perform(CM_MOUSELEAVE);

    // A handler may free the edit.
    edit->OnDropButtonClick = [&](TObject *) {
        log.push_back("free");
        // The edit goes away in the middle of its own key handling, after the down event and
        // during the click. The delete comes last, and the checks afterwards ask the log and the
        // form and not the edit.
        delete edit;
    };
    log.clear();
    edit->SetFocus();
    PostMessageA(edit->Handle(), WM_SYSKEYDOWN, VK_DOWN, 0x20000001);
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"down 2", "free"}));
    // What remains is the second edit.
    EXPECT_EQ(form->ControlCount(), 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(EditsTest, ARefusedInputTakesItsMessageFromOnValidateError)
{
    // The using-declaration makes ValidateError callable from the test, which can then raise the
    // error directly without producing a refused input first.
    class TProbe : public TFcEdit {
    public:
        using TFcEdit::TFcEdit;
        using TFcEdit::ValidateError;
    };
    TProbe edit(nullptr);
    struct Case {
        const char *name;
        bool assigned;
        std::string given, expected;
    };
    const Case cases[] = {
        {"no handler", false, "", "Invalid input value"},
        {"handler gives nothing", true, "", "Invalid input value"},
        {"handler gives a text", true, "Use a date", "Use a date"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rec.ClearLog();
        // One edit serves all the cases, so the handler is removed first. Otherwise the one from
        // an earlier case could answer for a case that is meant to have none.
        edit.OnValidateError = nullptr;
        if (c.assigned)
            edit.OnValidateError = [&](TObject *, std::string &message) {
                // The handler receives an empty text and not the default one. If it is still empty
                // afterwards, the default message is used, so a handler that gives nothing behaves
                // like no handler.
                EXPECT_TRUE(message.empty());
                message = c.given;
            };
        try {
            edit.ValidateError();
            // Reached if nothing was thrown. ADD_FAILURE records the failure and does not throw,
            // so the catch below does not take it for the expected error.
            ADD_FAILURE() << "no error raised";
        } catch (const EDBEditError &e) {
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
        EXPECT_EQ(Beeps(), 1);
    }
}

TEST_F(EditsTest, ThemedLooksWhenAStyleIsActive)
{
    // The other tests here expect classic colours, so styles are allowed for this test alone. Both
    // ways out, the skip and the end of the test, switch them off again.
    ThemeServices().SetVisualStylesOff(false);
    if (!ThemeServices().ThemesEnabled()) {
        ThemeServices().SetVisualStylesOff(true);
        GTEST_SKIP() << "no visual style on this system";
    }
    auto *themed = Place<TFcEdit>(form.get(), Bounds(10, 10, 120, 22), [](TFcEdit &e) {
        e.SetFrameVisible(true);
        e.SetColor(clInfoBk);
    });
    auto *custom = Place<TFcEdit>(form.get(), Bounds(10, 40, 120, 22), [](TFcEdit &e) {
        e.SetFrameVisible(true);
        e.SetColor(clInfoBk);
        e.SetFramingPreference(fpCustomFraming);
    });
    auto *spin = Place<TFcSpinEdit>(form.get(), Bounds(10, 70, 60, 22), [](TFcSpinEdit &s) { s.SetFrameVisible(true); });
    auto *other = Place<TFcEdit>(form.get(), Bounds(10, 100, 120, 22));
    Show();
    other->SetFocus();
    Pump();
    const int h = 22;
    // Recognises the edit's own frame on the left side at half height by the shadow colour in the
    // outer ring and the edit's colour in the inner one. The two edits differ in their framing
    // preference alone, so opposite answers come from that.
    auto ownFrame = [&](TFcEdit &e) {
        auto px = WindowPixels(e);
        return Pixel(*px, 0, h / 2) == ColorToRGB(clBtnShadow) && Pixel(*px, 1, h / 2) == ColorToRGB(clInfoBk);
    };
    EXPECT_TRUE(themed->ThemedFraming());
    EXPECT_FALSE(ownFrame(*themed)) << "the style's border, not the own frame";
    EXPECT_FALSE(custom->ThemedFraming());
    EXPECT_TRUE(ownFrame(*custom)) << "custom framing keeps the own frame under a style";

    const int w = spin->Buttons()->Width();
    // With a width of 60 the buttons end at column 57, three pixels from the edge. They start one
    // pixel above the client area and reach down to row 20.
    EXPECT_EQ(spin->Buttons()->BoundsRect(), (TRect{60 - w - 3, -1, 60 - 3, h - 2}))
        << "the themed placement of the spin buttons";

    // The themed drop button: the style's combo-box button, not the classic one.
    custom->SetDropButtonVisible(true);
    Pump();
    const int scroll = GetSystemMetrics(SM_CXVSCROLL);
    // With a scroll bar width of 17 the client is 100 wide here, against 99 for the classic
    // button.
    EXPECT_EQ(custom->ClientWidth(), 120 - 4 - (scroll - 1)) << "one pixel less under a style";
    auto px = WindowPixels(*custom);
    int painted = 0;
    // Counts the pixels in the button's area that are not the edit's background. What a style
    // draws there is not known in advance, so the test asks for more than 20 such pixels and for
    // no particular colour.
    for (int x = 120 - 1 - scroll; x < 119; ++x)
        for (int y = 2; y < h - 2; ++y)
            painted += Pixel(*px, x, y) != ColorToRGB(clInfoBk);
    EXPECT_GT(painted, 20) << "the button is drawn";
    ThemeServices().SetVisualStylesOff(true);
}

TEST_F(EditsTest, ASilentAbortVetoesWithoutAnErrorBox)
{
    // Each case fails inside OnKeyPress in its own way; errorBoxes is the number of entries the
    // fixture's errors must have afterwards. Abort raises the silent exception, which stops the
    // key without a message.
    struct Case {
        const char *name;
        std::function<void()> fail;
        size_t errorBoxes;
    };
    const Case cases[] = {
        {"silent abort", [] { Abort(); }, 0},
        {"an error", [] { throw std::runtime_error("broken"); }, 1},
    };
    auto *edit = Place<TFcEdit>(form.get(), Bounds(10, 10, 120, 22));
    Show();
    edit->SetFocus();
    Pump();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        std::vector<char> typed;
        edit->OnKeyPress = [&](TObject *, char &key) {
            // The key is noted before the failure is raised, so the list proves that the handler
            // ran once for the key and that a missing error box does not come from a handler that
            // was never called.
            typed.push_back(key);
            c.fail();
        };
        Char(edit, 'a');
        EXPECT_EQ(typed, std::vector<char>{'a'});
        EXPECT_EQ(errors.size(), c.errorBoxes);
    }
}

TEST_F(EditsTest, ASpinPressWhileAnotherEditKeepsTheFocusIsCancelled)
{
    auto *num = Place<TFcNumericEdit>(form.get(), Bounds(10, 10, 80, 22), [](TFcNumericEdit &n) {
        n.SetMax(10);
        n.SetMin(1);
        n.OnRangeError = [](TObject *, Extended, Extended, bool &ac) { ac = false; };
    });
    std::vector<TSpinButtonType> clicks;
    auto *spin = Place<TFcSpinEdit>(form.get(), Bounds(10, 50, 60, 22), [&](TFcSpinEdit &s) {
        s.SetValue(5);
        s.OnButtonClick = [&](TObject *, TSpinButtonType b) { clicks.push_back(b); };
    });
    Show();
    Focus(num);
    // 25 is above the maximum of 10 and the handler refuses a correction, so this edit will not
    // let the focus go.
    num->SetText("25");
    TFcSpinButtons *buttons = spin->Buttons();
    TRect up = buttons->UpRightButton()->BoundsRect();
    LPARAM at = MAKELPARAM(up.Left + 2, up.Top + 2);
    // The press first tries to move the focus to the spin edit. The numeric edit takes it back,
    // and the press has to be dropped there: neither the press nor the release that follows may
    // step the value or report a click.
    SendMessageA(buttons->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(buttons->Handle(), WM_LBUTTONUP, 0, at);
    Pump();
    EXPECT_TRUE(num->Focused()) << "the refused value keeps the focus";
    EXPECT_EQ(spin->IntValue(), 5) << "no step";
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(errors.empty()) << "a veto, not an error box";
}

TEST_F(EditsTest, SpinButtonsForgetAFreedFocusControl)
{
    auto *edit = Place<TFcEdit>(form.get(), Bounds(10, 10, 80, 22));
    int ups = 0;
    auto *buttons = Place<TFcSpinButtons>(form.get(), Bounds(100, 10, 16, 24), [&](TFcSpinButtons &b) {
        // These spin buttons stand alone, outside a spin edit, and point to a control that they do
        // not own and that can be freed before them.
        b.SetFocusControl(edit);
        b.OnUpRightClick = [&](TObject *) { ++ups; };
    });
    Show();
    ASSERT_EQ(buttons->FocusControl(), edit);
    delete edit;
    // The pointer must be cleared when the control is freed, because the next press would
    // otherwise try to focus a deleted object.
    EXPECT_EQ(buttons->FocusControl(), nullptr);
    // A press still steps, with no control to focus.
    const TRect up = buttons->UpRightButton()->BoundsRect();
    const LPARAM at = MAKELPARAM(up.Left + 2, up.Top + 2);
    SendMessageA(buttons->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(buttons->Handle(), WM_LBUTTONUP, 0, at);
    Pump();
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(EditsTest, HotTrackingSetWhileBuildingKeepsTheSidesGiven)
{
    TFcEdit *edit = nullptr;
    {
        // The scope marks the form as being built until the block ends, so the writes inside are
        // treated as values from a layout and those after it as changes at run time.
        TLoadingScope loading(form.get());
        edit = Place<TFcEdit>(form.get(), Bounds(10, 10, 80, 22), [](TFcEdit &e) {
            e.SetFrameSides(TSides{sdBottom});
            e.SetFrameHotTrack(true);
        });
    }
    // The frame was never made visible by name here; switching on hot tracking did it.
    EXPECT_TRUE(edit->FrameVisible());
    EXPECT_EQ(edit->FrameSides(), TSides{sdBottom});
    // Hot tracking is switched off first so that switching it on is a real change. Outside the
    // building phase that fills in all the sides and replaces the single bottom side from before.
    edit->SetFrameHotTrack(false);
    edit->SetFrameHotTrack(true);
    EXPECT_EQ(edit->FrameSides(), AllSides()) << "outside building, every side";
}

TEST_F(EditsTest, IntegersOnlyRoundsWithoutALimitOfThirtyTwoBits)
{
    auto *num = Place<TFcNumericEdit>(form.get(), Bounds(10, 10, 120, 22), [](TFcNumericEdit &n) {
        n.SetIntegersOnly(false);
        // Five thousand million is beyond 4,294,967,295, the largest unsigned number of 32 bits,
        // so rounding by way of such an integer would lose it.
        n.SetValue(5000000000.4L);
    });
    auto *spin = Place<TFcSpinEdit>(form.get(), Bounds(10, 40, 120, 22), [](TFcSpinEdit &s) {
        // The maximum is raised before the value is written, which gives the range room for a
        // number of this size.
        s.SetMax(1e12L);
        s.SetIntegersOnly(false);
        s.SetDecimals(1);
        s.SetValue(5000000002.5L);
    });
    num->SetIntegersOnly(true);
    spin->SetIntegersOnly(true);
    EXPECT_EQ(static_cast<double>(num->Value()), 5000000000.0);
    // 5000000002.5 lies exactly between two whole numbers and goes to the even one, ending in 2;
    // rounding halves up would give 3. The 0.4 above is no tie and simply drops. Both results are
    // small enough for a double to hold exactly.
    EXPECT_EQ(static_cast<double>(spin->Value()), 5000000002.0) << "halves to the even neighbour";
    EXPECT_EQ(spin->GetText(), "5000000002");
}

TEST_F(EditsTest, SpinButtonsBuiltWithAWindowTakeTheirHalvesAtTheEnd)
{
    TFcSpinButtons *buttons = nullptr;
    {
        TLoadingScope loading(form.get());
        buttons = Place<TFcSpinButtons>(form.get(), Bounds(10, 10, 20, 40));
    }
    // The split is checked after the scope has closed. Of the height of 40 the upper button takes
    // rows 0 to 19, and the lower one starts at 20 with a height of 19.
    EXPECT_EQ(buttons->UpRightButton()->BoundsRect(), Bounds(0, 0, 20, 20));
    EXPECT_EQ(buttons->DownLeftButton()->BoundsRect(), Bounds(0, 20, 20, 19));
}

TEST_F(EditsTest, AnEditOnItsParentsColourKeepsFollowingIt)
{
    form->SetColor(0xE0E0E0);
    auto *edit = Place<TFcEdit>(form.get(), Bounds(10, 10, 80, 22), [](TFcEdit &e) { e.SetParentColor(true); });
    auto *other = Place<TFcEdit>(form.get(), Bounds(100, 10, 80, 22));
    Show();
    // Gaining and losing the focus makes the edit apply its state colours. Both equal the parent's
    // colour at this point, and applying them must not count as giving the edit a colour of its
    // own.
    Focus(edit);
    Focus(other);
    EXPECT_TRUE(edit->ParentColor()) << "the state colours it already had did not cut it off";
    form->SetColor(0xC0FFC0);
    EXPECT_EQ(edit->Color(), 0xC0FFC0);
    // FocusColor was never written, so it has to move along with the form's new colour. Had it
    // kept the old one, the edit would turn to 0xE0E0E0 here.
    Focus(edit);
    EXPECT_EQ(edit->Color(), 0xC0FFC0) << "FocusColor followed while it was the normal colour";
}

TEST_F(EditsTest, WritingTheValueABlankReadsAsLeavesItBlankOnlyWhereBlankIsAllowed)
{
    const struct {
        bool allowBlank;
        const char *text; // after writing 0 into the empty edit
    } cases[] = {{true, ""}, {false, "0"}};
    for (const auto &c : cases) {
        auto *num = Place<TFcNumericEdit>(form.get(), Bounds(10, 10, 80, 22), [&](TFcNumericEdit &n) {
            n.SetAllowBlank(c.allowBlank);
        });
        // An empty edit reads as 0, so the 0 written next is no change of value. Where blank is
        // allowed the text stays empty; where it is not, the edit must still show "0".
        num->SetText("");
        num->SetValue(0);
        EXPECT_EQ(num->GetText(), c.text) << c.allowBlank;
        // A value that differs from what the blank reads as is shown in both cases, so allowing
        // blank affects nothing but that one value.
        num->SetValue(5);
        EXPECT_EQ(num->GetText(), "5") << c.allowBlank;
        delete num;
    }
}
