#include "model/Document.h"
#include "model/win32/Registry.h"
