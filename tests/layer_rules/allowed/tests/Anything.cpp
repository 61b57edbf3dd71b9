#include "app/dialogs/Dialog.h"
