#pragma once
// Dialog-key routing: the keys a dialog uses (Tab, arrows, Enter, Escape) and
// the characters of accelerators reach a control first as CN_KEYDOWN,
// CN_SYSKEYDOWN, CN_CHAR or CN_SYSCHAR (the application sends them before it
// dispatches the key); unless the control asks for them, they go on to its
// form as CM_DIALOGKEY or CM_DIALOGCHAR, which the form turns into navigation
// or hands to its controls (the default button, an accelerator's owner).
#include "framework/Messages.h"

namespace corvale {

class TWinControl;

// Answers one of the CN_ key messages for `control`: Result 1 when the form
// used the key, so that it is not dispatched; 0 to let the control have it.
void RouteDialogKey(TWinControl &control, TMessage &m);

} // namespace corvale
