/*
 * Docking hooks drive this floating window: TControl::Dock calls DoAddDockClient to fit it around
 * the control, and DoRemoveDockClient once the control is off the client list. Caption and
 * visibility changes arrive through DockClientChanged.
 */
#include "framework/DockForm.h"

#include "framework/DragDrop.h"

namespace corvale {

TCustomDockForm::TCustomDockForm(TComponent *AOwner) : TCustomForm(AOwner) { SetBorderStyle(bsSizeToolWin); }

void TCustomDockForm::SetClientArea(const TRect &screenRect)
{
    TCreateParams p;
    CreateParams(p);
    RECT r = ToRECT(screenRect);
    // Grows the client rectangle outward by the frame: with 8-pixel side borders, 100 to 300
    // becomes 92 to 308, a width of 216.
    AdjustWindowRectEx(&r, p.Style, FALSE, p.ExStyle);
    SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void TCustomDockForm::DoAddDockClient(TControl *Client, const TRect &ARect)
{
    SetCaption(Client->Caption());
    SetClientArea(ARect);
    TLifeGuard alive(Client);
    Client->SetParent(this);
    if (alive)
        Client->SetAlign(alClient);
}

void TCustomDockForm::DoRemoveDockClient(TControl *)
{
    // Callers erase the control from the list first, so zero means the last one has left.
    if (DockClientCount() == 0)
        Release();
}

bool TCustomDockForm::DoUnDock(TWinControl *NewTarget, TControl *Client)
{
    TLifeGuard alive(Client);
    if (!TCustomForm::DoUnDock(NewTarget, Client) || !alive)
        return false;
    // Undoes the alClient set on docking, which would otherwise make the control fill its next
    // parent.
    Client->SetAlign(alNone);
    return true;
}

void TCustomDockForm::DockClientChanged(TControl *Client, UINT msg)
{
    if (msg == CM_TEXTCHANGED)
        SetCaption(Client->Caption());
    else if (msg == CM_VISIBLECHANGED)
        SetVisible(Client->Visible());
}

void TCustomDockForm::DoClose(TCloseAction &Action)
{
    TLifeGuard alive(this);
    TCustomForm::DoClose(Action);
    if (!alive || Action != caHide)
        return;
    // Hiding a control can run handlers that undock others or free this form, so both are checked
    // again on each pass.
    for (int i = DockClientCount(); i-- > 0 && alive;)
        if (i < DockClientCount())
            DockClients(i)->SetVisible(false);
}

void TCustomDockForm::WndProc(TMessage &m)
{
    // Returning without the inherited handling keeps Windows from starting its own window move;
    // the drag then waits for the threshold.
    if (m.Msg == WM_NCLBUTTONDOWN && m.WParam == HTCAPTION && DockClientCount() == 1 &&
        DockClients(0)->DragKind() == dkDock) {
        DockClients(0)->BeginDrag(false);
        return;
    }
    TCustomForm::WndProc(m);
}

} // namespace corvale
