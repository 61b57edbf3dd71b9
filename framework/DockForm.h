#pragma once
// TCustomDockForm: the window a control floats in once it is undocked or
// let go where no dock site takes it. It holds that one control, aligned to
// its client area, takes its caption from it, shows and hides with it, and
// frees itself once the control has left. Pressing its caption drags the
// control (to dock it again, or to float it somewhere else).
#include "framework/Form.h"

namespace corvale {

class TCustomDockForm : public TCustomForm {
public:
    explicit TCustomDockForm(TComponent *AOwner);

    // Sizes and places the window so that its client area is screenRect.
    void SetClientArea(const TRect &screenRect);

protected:
    void DoAddDockClient(TControl *Client, const TRect &ARect) override;
    void DoRemoveDockClient(TControl *Client) override;
    bool DoUnDock(TWinControl *NewTarget, TControl *Client) override;
    void DockClientChanged(TControl *Client, UINT msg) override;
    // Closing hides the control it holds as well.
    void DoClose(TCloseAction &Action) override;
    void WndProc(TMessage &message) override;
};

} // namespace corvale
