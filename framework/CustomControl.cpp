#include "framework/CustomControl.h"

namespace corvale {

TCustomControl::TCustomControl(TComponent *AOwner) : TWinControl(AOwner), FCanvas(*this) {}

TCustomControl::~TCustomControl() { FCanvas.FreeHandle(); }

void TCustomControl::PaintWindow(HDC dc)
{
    FCanvas.FreeHandle();
    int saved = SaveDC(dc);
    FCanvas.SetHandle(dc);
    try {
        Paint();
    } catch (...) {
        FCanvas.SetHandle(nullptr);
        RestoreDC(dc, saved);
        throw;
    }
    FCanvas.SetHandle(nullptr);
    RestoreDC(dc, saved);
}

} // namespace corvale
