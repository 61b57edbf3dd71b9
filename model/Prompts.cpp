/*
 * Forwards messages and delays to the installed IPrompts, or answers at once without one. The
 * pointer is not owned, so the object must outlive its installation.
 */
#include "model/Prompts.h"

namespace corvale {

namespace {
IPrompts *InstalledPrompts = nullptr;
}

IPrompts *SetPrompts(IPrompts *Prompts)
{
    IPrompts *previous = InstalledPrompts;
    InstalledPrompts = Prompts;
    // Lets the caller reinstall the earlier one afterwards.
    return previous;
}

IPrompts *CurrentPrompts() { return InstalledPrompts; }

std::int32_t MessageDialog(const std::string &Msg, TMessageKind Kind, TMessageButtons Buttons,
                           std::int32_t HelpContext, TPromptOwner Owner)
{
    if (!InstalledPrompts)
        return mrCancel;
    return InstalledPrompts->MessageDialog(Msg, Kind, Buttons, HelpContext, Owner);
}

void ShowDelay(TPromptOwner Owner, std::int32_t Seconds)
{
    if (InstalledPrompts)
        InstalledPrompts->ShowDelay(Owner, Seconds);
}

} // namespace corvale
