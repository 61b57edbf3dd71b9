#pragma once
// The state of an owner-drawn item of a list or combo box, and the event that
// lets a program paint one itself.
#include "base/EnumSet.h"
#include "base/Geometry.h"
#include "framework/Object.h"

#include <windows.h>

namespace corvale {

class TWinControl;

enum TOwnerDrawStateFlag {
    odSelected,
    odGrayed,
    odDisabled,
    odChecked,
    odFocused,
    odDefault,
    odHotLight,
    odInactive,
    odNoAccel,
    odNoFocusRect,
    odReserved1,
    odReserved2,
    odComboBoxEdit,
};
using TOwnerDrawState = TSet<TOwnerDrawStateFlag>;

// From a DRAWITEMSTRUCT's itemState: its ODS_ bits are the flags in order.
inline TOwnerDrawState OwnerDrawStateFromItemState(UINT itemState)
{
    return TOwnerDrawState::FromMask(static_cast<std::uint32_t>(itemState & 0x1FFF));
}

using TDrawItemEvent = TEvent<void(TWinControl *Control, int Index, TRect Rect, TOwnerDrawState State)>;

} // namespace corvale
