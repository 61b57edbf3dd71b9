#pragma once
// A window that belongs to no other window of the program, centred on the
// screen: the windows that stand on their own while the main window is hidden
// or not yet shown (the alarm window, the welcome window, the running-instance
// notice). Owned by a hidden window they would be hidden with it.
#include "framework/Form.h"

namespace corvale {

class TStandaloneForm : public TForm {
public:
    explicit TStandaloneForm(TComponent *AOwner) : TForm(AOwner) { SetPosition(poScreenCenter); }

protected:
    void CreateParams(TCreateParams &Params) override
    {
        TForm::CreateParams(Params);
        Params.WndParent = nullptr;
    }
};

} // namespace corvale
