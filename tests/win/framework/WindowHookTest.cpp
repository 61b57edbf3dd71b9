// A hook in front of a window's own procedure: it sees the messages first,
// passes the rest on, keeps working under a common controls' subclass put
// over it, and gives the window its own procedure back when it can.
#include "framework/WindowHook.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace corvale;

namespace {

// This struct serves as both the log and the owner identity. Its address is handed to HookWindow,
// comes back to Watch as the untyped owner pointer, and is what UnhookWindow compares, so each
// instance must outlive its hook.
struct TSeen {
    std::vector<UINT> Messages;
    bool TakeChars = false;
};

// Records before deciding, so a message that is taken still shows up in the log. With TakeChars
// on, WM_CHAR is answered with 0 here and CallOwnWndProc is skipped; everything else travels on to
// the window.
LRESULT Watch(void *owner, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto *seen = static_cast<TSeen *>(owner);
    seen->Messages.push_back(msg);
    if (msg == WM_CHAR && seen->TakeChars)
        return 0;
    return CallOwnWndProc(wnd, msg, wParam, lParam);
}

// The reference data carries the address of the caller's int, so that counter has to live until
// the subclass is removed.
LRESULT CALLBACK CountingSubclass(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR count)
{
    ++*reinterpret_cast<int *>(count);
    return DefSubclassProc(wnd, msg, wParam, lParam);
}

// The popup has no parent and is never made visible. The caller owns the handle and must destroy
// it.
HWND MakeEdit()
{
    return CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
}

std::string TextOf(HWND wnd)
{
    char text[32] = {};
    GetWindowTextA(wnd, text, sizeof text);
    return text;
}

bool Saw(const TSeen &seen, UINT msg)
{
    return std::find(seen.Messages.begin(), seen.Messages.end(), msg) != seen.Messages.end();
}

} // namespace

TEST(WindowHook, SeesMessagesFirstAndPassesTheRestOn)
{
    HWND edit = MakeEdit();
    ASSERT_NE(edit, nullptr);
    TSeen seen;
    ASSERT_TRUE(HookWindow(edit, &Watch, &seen));
    // Kept to show later that letting go really replaced the hook's procedure.
    const LONG_PTR hook = GetWindowLongPtrW(edit, GWLP_WNDPROC);
    EXPECT_FALSE(HookWindow(edit, &Watch, &seen)) << "one hook a window";
    // The edit came from the ANSI creation call, yet it must report itself as Unicode while
    // hooked.
    EXPECT_TRUE(IsWindowUnicode(edit)) << "as under the common controls' subclass chain";

    SetWindowTextA(edit, "abc");
    EXPECT_EQ(TextOf(edit), "abc");
    EXPECT_TRUE(Saw(seen, WM_SETTEXT));
    seen.TakeChars = true;
    SendMessageW(edit, WM_CHAR, L'x', 0);
    EXPECT_EQ(TextOf(edit), "abc") << "a message the hook takes goes no further";

    UnhookWindow(edit, &seen);
    EXPECT_NE(GetWindowLongPtrW(edit, GWLP_WNDPROC), hook) << "its own procedure back";
    // Emptied so that the check below covers only messages sent after the hook was let go.
    seen.Messages.clear();
    SetWindowTextA(edit, "def");
    EXPECT_TRUE(seen.Messages.empty());
    EXPECT_EQ(TextOf(edit), "def");
    EXPECT_TRUE(HookWindow(edit, &Watch, &seen)) << "hooked again once let go";
    DestroyWindow(edit);
}

TEST(WindowHook, LetGoUnderAnotherSubclassItPassesEverythingOn)
{
    HWND edit = MakeEdit();
    ASSERT_NE(edit, nullptr);
    TSeen seen;
    ASSERT_TRUE(HookWindow(edit, &Watch, &seen));
    int over = 0;
    // The subclass goes on second and so sits on top of the hook. Letting go can then not simply
    // put the old procedure back without cutting the subclass off.
    ASSERT_TRUE(SetWindowSubclass(edit, &CountingSubclass, 1, reinterpret_cast<DWORD_PTR>(&over)));

    UnhookWindow(edit, &seen);
    seen.Messages.clear();
    SetWindowTextA(edit, "abc");
    EXPECT_EQ(TextOf(edit), "abc") << "the edit's own procedure, through the hook left in the chain";
    EXPECT_GT(over, 0);
    EXPECT_TRUE(seen.Messages.empty()) << "the owner let go";

    // With the upper layer gone, text must still reach the edit.
    ASSERT_TRUE(RemoveWindowSubclass(edit, &CountingSubclass, 1));
    SetWindowTextA(edit, "def");
    EXPECT_EQ(TextOf(edit), "def");
    DestroyWindow(edit);
}

TEST(WindowHook, AWindowNeverHookedGetsTheDefaultAndCannotBeLetGo)
{
    HWND edit = MakeEdit();
    ASSERT_NE(edit, nullptr);
    const LONG_PTR own = GetWindowLongPtrW(edit, GWLP_WNDPROC);
    TSeen seen;
    // Letting go of a window that has no hook must leave its procedure untouched.
    UnhookWindow(edit, &seen);
    EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_WNDPROC), own);
    EXPECT_FALSE(HookWindow(nullptr, &Watch, &seen));
    // Another owner's let-go leaves the hook in place.
    ASSERT_TRUE(HookWindow(edit, &Watch, &seen));
    // Same callback, different owner address: only the owner given to HookWindow can let go.
    TSeen other;
    UnhookWindow(edit, &other);
    SetWindowTextA(edit, "abc");
    EXPECT_TRUE(Saw(seen, WM_SETTEXT));
    DestroyWindow(edit);
}
