// Enter pressed on the real keyboard in the edits that turn it into Tab: the
// focus moves on, and the character never reaches OnKeyPress (nor the number
// edits' filter, which would refuse it with a beep); every other character
// still does.
#include "support/win32/TypingFixture.h"

#include "controls/FcEdit.h"
#include "controls/FcMemo.h"
#include "controls/FcSpinEdit.h"
#include "framework/Builder.h"

#include <map>
#include <string>
#include <vector>

using namespace corvale;
using corvale::test::TypingTest;

namespace {

class EnterAsTabTest : public TypingTest {};

template <class T> TWinControl *TabbingOnEnter(TForm *form, int top)
{
    return Place<T>(form, Bounds(10, top, 120, 22), [](T &c) { c.SetTabOnEnter(true); });
}

} // namespace

TEST_F(EnterAsTabTest, EnterMovesTheFocusOnWithoutReachingOnKeyPress)
{
    struct TBox {
        const char *Name;
        TWinControl *Control;
    };
    // In tab order, each followed by the next; a plain edit last.
    const std::vector<TBox> boxes = {
        {"edit", TabbingOnEnter<TFcEdit>(form.get(), 10)},
        {"numeric edit", TabbingOnEnter<TFcNumericEdit>(form.get(), 40)},
        {"spin edit", TabbingOnEnter<TFcSpinEdit>(form.get(), 70)},
        {"memo", TabbingOnEnter<TFcMemo>(form.get(), 100)},
    };
    auto *last = Place<TFcEdit>(form.get(), Bounds(10, 130, 120, 22));
    std::map<TWinControl *, std::string> seen;
    for (const TBox &box : boxes)
        box.Control->OnKeyPress = [&seen, control = box.Control](TObject *, char &key) {
            seen[control] += key;
        };

    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(boxes[i].Name);
        TWinControl *next = i + 1 < boxes.size() ? boxes[i + 1].Control : last;
        FocusInFront(*boxes[i].Control);
        ASSERT_TRUE(boxes[i].Control->Focused());
        ASSERT_TRUE(Type(L"1"));
        rec.ClearLog();
        Key(VK_RETURN);
        EXPECT_TRUE(WaitFor([&] { return next->Focused(); })) << "Enter moves the focus on";
        EXPECT_EQ(seen[boxes[i].Control], "1") << "OnKeyPress sees the digit, never the Enter";
        EXPECT_EQ(Beeps(), 0) << "Enter refused with a beep";
    }
}
