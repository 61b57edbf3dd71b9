#pragma once
// The looks a screenshot shows the framed controls in.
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

} // namespace corvale::test
