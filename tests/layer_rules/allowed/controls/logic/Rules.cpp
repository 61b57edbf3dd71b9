#include "controls/logic/Rules.h"
#include "base/Geometry.h"
