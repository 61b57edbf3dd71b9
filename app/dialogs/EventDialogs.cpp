#include "app/dialogs/EventDialogs.h"

#include "app/dialogs/EventForm.h"
#include "model/EventUnit.h"

namespace corvale {

std::unique_ptr<TCustomEvent> RunNewEventDialog(TComponent *Owner, TEventGroupList &Groups,
                                                const TCustomEvent *Template, TCustomImageList *Images)
{
    TfmEvent Form(Owner, Groups, Images);
    if (Template) {
        // Loading only reads the event; the second call makes Finish create
        // a new one from the copy the controls show.
        Form.SetEvent(const_cast<TCustomEvent *>(Template));
        Form.SetEvent(nullptr);
    }
    Form.SetEditMode(emFull);
    if (Form.ShowModal() != mrOk)
        return nullptr;
    return Form.TakeNewEvent();
}

bool RunEditEventDialog(TComponent *Owner, TEventGroupList &Groups, TCustomEvent &Event, TEventEditMode Mode,
                        bool Multiple, TCustomImageList *Images)
{
    TfmEvent Form(Owner, Groups, Images);
    Form.SetEvent(&Event);
    Form.SetMultipleEvents(Multiple);
    Form.SetEditMode(Mode);
    return Form.ShowModal() == mrOk;
}

} // namespace corvale
