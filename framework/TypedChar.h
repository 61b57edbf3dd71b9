#pragma once
// A typed character (WM_CHAR, WM_SYSCHAR) as the program's key handlers see
// it: one char of the user's ANSI code page, the one the program keeps its
// text in. The native controls are Unicode windows and are given the
// character in UTF-16; the program's own windows are given a code-page byte.
// The character is converted once on its way in, and goes on to the window
// as it was typed unless a handler changed it: nothing the code page cannot
// hold is lost on the way through.
#include <windows.h>

namespace corvale {

class TTypedChar {
public:
    // Wide: the message is a Unicode window's (its character is UTF-16).
    TTypedChar(WPARAM Typed, bool Wide);

    // The character in the code page, as the system converts it
    // (WideCharToMultiByte, CP_ACP). One the code page cannot hold becomes
    // what that conversion gives: the system's nearest character ("a" for
    // "ą" in code page 1252) or, without one, the code page's default
    // character ("?"). One that takes more than one byte (a double-byte code
    // page) becomes the default character too: a key is one byte.
    char Key() const { return FKey; }
    // Whether Key is the typed character itself, not a stand-in for it.
    bool InCodePage() const { return FInCodePage; }
    // The message's WParam once the handlers had the character: the
    // character as it was typed when they left Key as it was, otherwise
    // theirs (0 when they swallowed it) in the window's character set.
    WPARAM After(char Key) const;

private:
    WPARAM FTyped;
    bool FWide;
    char FKey = 0;
    bool FInCodePage = true;
};

} // namespace corvale
