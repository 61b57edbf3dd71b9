#pragma once
// Text typed by real keyboard input: each character a Unicode keystroke
// (SendInput with KEYEVENTF_UNICODE) to the focused control of a form shown
// in front, waiting, bounded, until the program has taken every character.
// What the user's ANSI code page holds for a text is worked out with the
// system's own conversion, the one the program's text goes through.
#include "support/win32/FormFixture.h"
#include "support/win32/RealInput.h"

#include "framework/Form.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace corvale::test {

// A text in the user's ANSI code page, as the system converts it.
inline std::string InCodePage(const std::wstring &text)
{
    if (text.empty())
        return {};
    const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr,
                        nullptr);
    return bytes;
}
// A code-page text as the system widens it.
inline std::wstring Widened(const std::string &text)
{
    if (text.empty())
        return {};
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}
// Whether the code page holds the character itself (not a stand-in for it).
inline bool CodePageHolds(wchar_t ch)
{
    return Widened(InCodePage(std::wstring(1, ch))) == std::wstring(1, ch);
}
// The text a window holds, as it holds it.
inline std::wstring WideWindowText(HWND wnd)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(wnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(wnd, text.data(), static_cast<int>(text.size()))));
    return text;
}
// For a failure message: the UTF-16 code units of a text.
inline std::string Units(const std::wstring &text)
{
    std::string out;
    char unit[8];
    for (wchar_t ch : text) {
        std::snprintf(unit, sizeof unit, "%s%04X", out.empty() ? "" : " ", static_cast<unsigned>(ch));
        out += unit;
    }
    return out;
}

// Sends each character of the text as a Unicode keystroke (down and up) to
// the window that has the keyboard focus.
inline void SendUnicodeKeys(const std::wstring &text)
{
    std::vector<INPUT> keys;
    for (wchar_t ch : text)
        for (DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT in{};
            in.type = INPUT_KEYBOARD;
            in.ki.wScan = ch;
            in.ki.dwFlags = KEYEVENTF_UNICODE | up;
            keys.push_back(in);
        }
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

class TypingTest : public RecordedFormTest<RealInputTest> {
protected:
    // Types the text into the focused control as Unicode keystrokes, and
    // waits until the program has taken a character message for each.
    bool Type(const std::wstring &text)
    {
        int taken = 0;
        const TMessageEvent before = app->OnMessage;
        app->OnMessage = [&](MSG &msg, bool &handled) {
            taken += msg.message == WM_CHAR;
            if (before)
                before(msg, handled);
        };
        SendUnicodeKeys(text);
        const bool all = WaitFor([&] { return taken >= static_cast<int>(text.size()); });
        Pump();
        app->OnMessage = before;
        return all;
    }
    // Shows the form in front with the control focused.
    void FocusInFront(TWinControl &control)
    {
        if (!form->Visible() || GetForegroundWindow() != form->Handle())
            ShowInFront(*form);
        control.SetFocus();
        WaitFor([&] { return control.Focused(); });
    }
};

} // namespace corvale::test
