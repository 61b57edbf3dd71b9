#include "framework/DialogKeys.h"

#include "framework/Form.h"

namespace corvale {

namespace {

// The DLGC_ flag by which a control asks for a dialog key itself (0: not a dialog key).
UINT WantMask(WPARAM key)
{
    switch (key) {
    case VK_TAB:
        return DLGC_WANTTAB;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        return DLGC_WANTARROWS;
    case VK_RETURN:
    case VK_EXECUTE:
    case VK_ESCAPE:
    case VK_CANCEL:
        return DLGC_WANTALLKEYS;
    default:
        return 0;
    }
}

bool OfferKey(TWinControl &control, const TMessage &m)
{
    UINT mask = WantMask(m.WParam);
    if (mask == 0 || control.Perform(CM_WANTSPECIALKEY, m.WParam, 0) != 0 ||
        (control.Perform(WM_GETDLGCODE) & mask) != 0)
        return false;
    TCustomForm *form = GetParentForm(&control);
    return form && form->Perform(CM_DIALOGKEY, m.WParam, m.LParam) != 0;
}

bool OfferChar(TWinControl &control, const TMessage &m)
{
    // A plain character is the control's when it takes characters; Alt+key
    // always goes to the form first.
    if (m.Msg == CN_CHAR &&
        (m.WParam < 32 || (control.Perform(WM_GETDLGCODE) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) != 0))
        return false;
    TCustomForm *form = GetParentForm(&control);
    return form && form->Perform(CM_DIALOGCHAR, m.WParam, m.LParam) != 0;
}

} // namespace

void RouteDialogKey(TWinControl &control, TMessage &m)
{
    bool used = m.Msg == CN_KEYDOWN || m.Msg == CN_SYSKEYDOWN ? OfferKey(control, m) : OfferChar(control, m);
    m.Result = used ? 1 : 0;
}

} // namespace corvale
