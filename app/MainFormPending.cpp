// The main window's entry points whose pages, commands and windows are not
// built yet. Each one moves to the unit that builds it (the event page, the
// account page, the document commands, the tool windows), which deletes it
// from here.
#include "app/MainForm.h"

namespace corvale {


} // namespace corvale
