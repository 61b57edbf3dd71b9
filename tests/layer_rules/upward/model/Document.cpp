#include "base/Color.h"
#include "framework/Form.h"
