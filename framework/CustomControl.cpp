#include "framework/CustomControl.h"

namespace corvale {

TCustomControl::TCustomControl(TComponent *AOwner) : TWinControl(AOwner), FCanvas(*this) {}

TCustomControl::~TCustomControl() { FCanvas.FreeHandle(); }

void TCustomControl::PaintWindow(HDC dc)
{
    FCanvas.FreeHandle();
    int saved = SaveDC(dc);
    FCanvas.SetHandle(dc);
    // Painting may run handlers (a tab control settles its current tab), and
    // one of them may free the control.
    TLifeGuard alive(this);
    try {
        Paint();
    } catch (...) {
        if (alive)
            FCanvas.SetHandle(nullptr);
        RestoreDC(dc, saved);
        throw;
    }
    if (alive)
        FCanvas.SetHandle(nullptr);
    RestoreDC(dc, saved);
}

} // namespace corvale
