#include <windows.h>
#include "base/Color.h"
#include "model/Document.h"
#include "controls/Button.h"
#include "app/dialogs/Dialog.h"
