#pragma once
// The looks a screenshot shows the framed controls in, and the shown form read
// back from the screen (frames painted over the system's edges are not in
// what a window paints into a bitmap).
#include "framework/Bitmap.h"
#include "framework/Form.h"

#include <memory>

namespace corvale::test {

enum TLook { lkPlain, lkFramed, lkHot, lkDisabled };

template <class T> void Style(T &c, TLook look)
{
    if (look != lkPlain)
        c.SetFrameVisible(true);
    if (look == lkHot)
        c.SetFrameHotTrack(true);
    if (look == lkDisabled)
        c.SetEnabled(false);
}

// The form's client area as the screen shows it.
inline std::unique_ptr<TBitmap> ShownClientArea(TForm &form)
{
    TRect r = form.ClientRect();
    auto bmp = std::make_unique<TBitmap>(r.Width(), r.Height());
    HDC dc = GetDC(form.Handle());
    BitBlt(bmp->Canvas().Handle(), 0, 0, r.Width(), r.Height(), dc, 0, 0, SRCCOPY);
    ReleaseDC(form.Handle(), dc);
    GdiFlush();
    return bmp;
}

} // namespace corvale::test
