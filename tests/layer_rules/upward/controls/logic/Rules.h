#include "controls/Button.h"
