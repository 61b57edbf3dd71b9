#include "framework/GraphicControl.h"

#include "framework/WinControl.h"

namespace corvale {

TControlCanvas::~TControlCanvas() { FreeHandle(); }

void TControlCanvas::FreeHandle()
{
    if (!FOwnDC)
        return;
    HDC dc = FOwnDC;
    FOwnDC = nullptr;
    SetHandle(nullptr);
    ReleaseDC(FWindow, dc);
    FWindow = nullptr;
}

void TControlCanvas::CreateHandle()
{
    // Outside a paint message: a device context of the window, with its origin
    // and clipping moved onto a windowless control.
    HWND wnd = nullptr;
    TPoint offset{0, 0};
    if (auto *win = dynamic_cast<TWinControl *>(&FControl)) {
        wnd = win->Handle();
    } else if (FControl.Parent()) {
        wnd = FControl.Parent()->Handle();
        offset = {FControl.Left(), FControl.Top()};
    }
    if (!wnd)
        return;
    HDC dc = GetDCEx(wnd, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
    if (!dc)
        return;
    SetViewportOrgEx(dc, offset.X, offset.Y, nullptr);
    ::IntersectClipRect(dc, 0, 0, FControl.Width(), FControl.Height());
    FWindow = wnd;
    FOwnDC = dc;
    SetHandle(dc);
}

TGraphicControl::TGraphicControl(TComponent *AOwner) : TControl(AOwner), FCanvas(*this) {}

TGraphicControl::~TGraphicControl() { FCanvas.FreeHandle(); }

void TGraphicControl::WndProc(TMessage &m)
{
    if (m.Msg == WM_PAINT) {
        // Painted by the parent with the origin and clipping already on this control.
        FCanvas.FreeHandle();
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        FCanvas.SetHandle(dc);
        try {
            Paint();
        } catch (...) {
            FCanvas.SetHandle(nullptr);
            throw;
        }
        FCanvas.SetHandle(nullptr);
        return;
    }
    TControl::WndProc(m);
}

} // namespace corvale
