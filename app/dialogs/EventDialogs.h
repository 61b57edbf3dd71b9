#pragma once
// The event editor run modally on behalf of the main window's dialog
// runner: adding (or duplicating) an event and editing one in a mode.
#include "app/dialogs/logic/EventWizard.h"

#include <memory>

namespace corvale {

class TComponent;
class TCustomImageList;
class TCustomEvent;
class TEventGroupList;

// Images: the program's shared image list, for the pictures of the alarm
// page's tool buttons (none leaves them blank).
//
// The wizard for a new event; with a Template it starts from a copy of it.
// The event made on Finish, or none when cancelled. Its Group is the group
// chosen (a new one already in Groups) but the event is not linked into it.
std::unique_ptr<TCustomEvent> RunNewEventDialog(TComponent *Owner, TEventGroupList &Groups,
                                                const TCustomEvent *Template,
                                                TCustomImageList *Images = nullptr);

// The wizard on Event in Mode; Multiple rewords it for several selected
// events. True on OK; on Cancel Event is untouched.
bool RunEditEventDialog(TComponent *Owner, TEventGroupList &Groups, TCustomEvent &Event, TEventEditMode Mode,
                        bool Multiple, TCustomImageList *Images = nullptr);

} // namespace corvale
