#include "framework/Canvas.h"
