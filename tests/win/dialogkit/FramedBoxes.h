#pragma once
// Whether a shown window's boxes (edits, memos, hot-key and spin edits, date
// pickers, combo boxes, lists: every control of the library that can paint
// its own frame) show the flat frame, read from the screen: a one-pixel
// line in the button-shadow colour with the box's own colour inside it,
// where the system's sunken edge has its dark shadow. Run it under
// ClassicLook, which pins the colours the system draws that edge in.
#include "controls/FcFrameController.h"
#include "framework/WinControl.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <typeinfo>
#include <vector>

namespace corvale::test {

// "TFcEdit at (117, 64)", for a failure message.
inline std::string BoxName(TWinControl &Box)
{
    char Where[48];
    std::snprintf(Where, sizeof Where, " at (%d, %d)", Box.Left(), Box.Top());
    std::string Name = typeid(Box).name();
    // The mangled name of a class in our namespace ends in the class's own name.
    if (const auto At = Name.find("T"); At != std::string::npos)
        Name = Name.substr(At);
    if (!Name.empty() && Name.back() == 'E')
        Name.pop_back();
    return Name + Where;
}

// The left edge of a box as shown: its outer pixel and the one inside it.
inline std::pair<COLORREF, COLORREF> LeftEdge(TWinControl &Box)
{
    HWND Wnd = Box.Handle();
    RedrawWindow(Wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC Dc = GetWindowDC(Wnd);
    const int Middle = Box.Height() / 2;
    const std::pair<COLORREF, COLORREF> Edge{GetPixel(Dc, 0, Middle), GetPixel(Dc, 1, Middle)};
    ReleaseDC(Wnd, Dc);
    return Edge;
}

// The shown boxes of Window (its pages as they stand) that lack the flat
// frame, but those in Except; each named with the colours seen.
inline std::vector<std::string> UnframedBoxes(TWinControl &Window,
                                              const std::vector<const TControl *> &Except = {})
{
    std::vector<std::string> Unframed;
    for (int I = 0; I < Window.ControlCount(); ++I) {
        auto *Child = dynamic_cast<TWinControl *>(Window.Controls(I));
        if (!Child || !Child->HandleAllocated() || !IsWindowVisible(Child->Handle()))
            continue;
        if (dynamic_cast<IFcPublishedProperties *>(Child)) {
            if (std::find(Except.begin(), Except.end(), Child) != Except.end())
                continue;
            const auto [Outer, Inner] = LeftEdge(*Child);
            const COLORREF Shadow = static_cast<COLORREF>(ColorToRGB(clBtnShadow));
            const COLORREF Inside = static_cast<COLORREF>(ColorToRGB(Child->Color()));
            if (Outer != Shadow || Inner != Inside) {
                char Seen[64];
                std::snprintf(Seen, sizeof Seen, ": edge %06lX %06lX, flat frame %06lX %06lX",
                              static_cast<unsigned long>(Outer), static_cast<unsigned long>(Inner),
                              static_cast<unsigned long>(Shadow), static_cast<unsigned long>(Inside));
                Unframed.push_back(BoxName(*Child) + Seen);
            }
            continue;
        }
        for (std::string &Name : UnframedBoxes(*Child, Except))
            Unframed.push_back(std::move(Name));
    }
    return Unframed;
}

} // namespace corvale::test
